// box-text.exe TITLE: a Windows program for the release tests. Waits up to 60 seconds for
// a top-level window titled TITLE (a message box), prints the text of its static
// controls, one a line, in UTF-8, and closes the box with its OK button; exits 1 when
// none appears. Run under Wine beside the program whose box it reads.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr,
                                           nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &result[0], length, nullptr, nullptr);
    result.resize(result.size() - 1);
    return result;
}

BOOL CALLBACK printStatic(HWND control, LPARAM) {
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    if (_wcsicmp(className, L"Static") != 0) return TRUE;
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(control, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    if (!text.empty()) std::printf("%s\n", utf8(text).c_str());
    return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) return 2;
    for (int tries = 0; tries < 600; ++tries) {
        const HWND box = FindWindowW(nullptr, argv[1]);
        if (box != nullptr && IsWindowVisible(box)) {
            EnumChildWindows(box, printStatic, 0);
            std::fflush(stdout);
            // Closed as its OK button closes it. Keys sent from the X side (focus, then
            // Enter) were now and then lost on a busy machine, and the box stayed up.
            SendMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
