/*
 * Looks for the script under the working folder first, then beside the running program, and
 * changes the working folder only when the second look alone succeeds.
 */
#include "platform/ShowFolderChoice.h"

#include <windows.h>

#include <string>

namespace {

const wchar_t kScript[] = L"data\\script.txt";

bool isFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The folder of the running vesk.exe, with its trailing backslash; empty when unknown.
std::wstring programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) return L"";
        // A path that was cut short returns the full buffer size, so 260 from a buffer of 260
        // means another try with 520.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);  // cut short: a longer path
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

}  // namespace

void chooseShowFolder() {
    if (isFile(kScript)) return;
    const std::wstring folder = programFolder();
    // The folder keeps its trailing backslash, so the relative script path can be appended
    // directly.
    if (!folder.empty() && isFile(folder + kScript)) SetCurrentDirectoryW(folder.c_str());
}
