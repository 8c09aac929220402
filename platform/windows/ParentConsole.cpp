#include "platform/ParentConsole.h"

#include <windows.h>

#include <cstdio>

namespace {

bool isConnected(DWORD stream) {
    const HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

void joinParentConsole() {
    const bool outConnected = isConnected(STD_OUTPUT_HANDLE);
    const bool errConnected = isConnected(STD_ERROR_HANDLE);
    if (outConnected && errConnected) return;
    // Fails when the starter has no console, as after a double-click: nothing to join.
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outConnected) std::freopen("CONOUT$", "w", stdout);
    if (!errConnected) {
        std::freopen("CONOUT$", "w", stderr);
        std::setvbuf(stderr, nullptr, _IONBF, 0);
    }
}
