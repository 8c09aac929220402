#include "platform/DesktopDisplay.h"

// The browser: the page's canvas is the display, and it is always there.
bool DesktopDisplay::present() {
    return true;
}

bool DesktopDisplay::claim() {
    return true;
}
