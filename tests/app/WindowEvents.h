#pragma once

#include "tests/support/GlWindow.h"

#include <string>

// Sends input to another program's top-level window on the X display, as a window
// manager or the keyboard would. The window is found by its title among the root's
// children, so titles must be unique on the display; each call waits up to
// timeoutSeconds for it to appear and returns false if it does not. While it lives, X
// errors (a window vanishing under another test) are ignored instead of ending the
// process.
class WindowEvents {
public:
    // On the X display of that name (":3"), or DISPLAY's when it is empty.
    explicit WindowEvents(const std::string& displayName = std::string());
    ~WindowEvents();
    WindowEvents(const WindowEvents&) = delete;
    WindowEvents& operator=(const WindowEvents&) = delete;

    bool isConnected() const { return display != nullptr; }
    // Whether a window of that title exists, waiting at most timeoutSeconds.
    bool hasWindow(const std::string& title, int timeoutSeconds) {
        return findWindow(title, timeoutSeconds) != 0;
    }
    // A key press of the key with that X keysym name ("Escape", "space", "a").
    bool pressKey(const std::string& title, const char* keysymName, int timeoutSeconds = 30);
    // The window manager's close request (WM_DELETE_WINDOW).
    bool requestClose(const std::string& title, int timeoutSeconds = 30);
    // The colour on screen at (x, y) of the window, counted from its top-left corner: what
    // the program last showed there, whichever way it draws (GLX, Wine's drivers).
    bool colourAt(const std::string& title, int x, int y, Rgb& colour, int timeoutSeconds = 30);

private:
    unsigned long findWindow(const std::string& title, int timeoutSeconds);

    struct _XDisplay* display = nullptr;
    void (*previousErrorHandler)() = nullptr;  // Xlib's XErrorHandler, restored at the end
};
