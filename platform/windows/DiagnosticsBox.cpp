#include "platform/DiagnosticsBox.h"

#include <windows.h>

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

// joinParentConsole has connected stderr wherever there is a console to join. "D" makes
// the file temporary: Windows deletes it when the process ends, however it ends.
void keepUnseenDiagnostics() {
    if (isConnected(STD_ERROR_HANDLE) || GetConsoleWindow() != nullptr) return;
    const std::wstring file = keptFile();
    if (file.empty() || _wfreopen(file.c_str(), L"w+D", stderr) == nullptr) return;
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

void showKeptDiagnostics(int status) {
    if (status == 0) return;
    const std::wstring file = keptFile();
    if (file.empty() || GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) return;
    const std::string text = keptText();
    if (text.empty()) return;
    MessageBoxW(nullptr, wide(text).c_str(), L"Vesk Engine", MB_OK | MB_ICONERROR);
}
