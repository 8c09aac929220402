#include "platform/DesktopDisplay.h"

// Windows and the browser: SDL's video driver there is the system's own, and its
// desktop is always there.
bool DesktopDisplay::present() {
    return true;
}

bool DesktopDisplay::claim() {
    return true;
}
