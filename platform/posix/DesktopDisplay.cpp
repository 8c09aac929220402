#include "platform/DesktopDisplay.h"

#include <cstdio>
#include <cstdlib>

namespace {

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool DesktopDisplay::present() {
    return named("DISPLAY");
}

bool DesktopDisplay::claim() {
    if (named("SDL_VIDEODRIVER")) return true;
    if (!present()) {
        std::fputs("Unable to open a window: no display (DISPLAY is not set)\n", stderr);
        return false;
    }
    // Only the X11 driver gives an OpenGL window here; SDL 1.2 over SDL2 knows it by
    // the same name.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
}
