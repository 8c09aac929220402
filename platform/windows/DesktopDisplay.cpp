#include "platform/DesktopDisplay.h"

// Windows: SDL's video driver is the system's own, and its desktop is always there.
bool DesktopDisplay::present() {
    return true;
}

bool DesktopDisplay::claim() {
    return true;
}
