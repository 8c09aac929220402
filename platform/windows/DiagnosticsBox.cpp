#include "platform/DiagnosticsBox.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The file stderr is kept in, named by the process so that the exit finds it again
// without any state: it exists only while this process keeps its stderr there.
std::wstring keptFile() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH) return L"";
    return std::wstring(folder) + L"vesk-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
}

bool isConnected(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

std::string keptText() {
    std::fflush(stderr);
    std::string text;
    if (std::fseek(stderr, 0, SEEK_SET) != 0) return text;
    char chunk[4096];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, stderr)) > 0) text.append(chunk, count);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The engine writes UTF-8 (file names as the script spells them).
std::wstring wide(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0],
                        length);
    return result;
}

}  // namespace

// joinParentConsole has connected stderr wherever there is a console to join. Windows
// deletes the file when the process ends, however it ends. The C library gives an
// unconnected stderr no descriptor and refuses to reopen it, so the stream takes over
// the state of one opened on the file (unbuffered, so the two share no buffer).
void keepUnseenDiagnostics() {
    if (isConnected(STD_ERROR_HANDLE) || GetConsoleWindow() != nullptr) return;
    const std::wstring file = keptFile();
    if (file.empty()) return;
    const HANDLE handle = CreateFileW(
        file.c_str(), GENERIC_READ | GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, CREATE_ALWAYS,
        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return;
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDWR | _O_TEXT);
    std::FILE* kept = descriptor < 0 ? nullptr : _fdopen(descriptor, "w+");
    if (kept == nullptr) {
        if (descriptor < 0) CloseHandle(handle);
        else _close(descriptor);
        return;
    }
    std::setvbuf(kept, nullptr, _IONBF, 0);
    *stderr = *kept;
}

void showKeptDiagnostics(int status) {
    if (status == 0) return;
    const std::wstring file = keptFile();
    if (file.empty() || GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    const std::string text = keptText();
    if (text.empty()) return;
    MessageBoxW(nullptr, wide(text).c_str(), L"Vesk Engine", MB_OK | MB_ICONERROR);
}
