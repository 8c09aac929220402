/*
 * Fills in zeroed X events for a key or a close request, hands them to XSendEvent and flushes the
 * connection so that they leave at once, returning whether Xlib could send them, not whether the
 * window acted on them.
 */
#include "tests/app/XInput.h"

#include <X11/Xlib.h>

#include <cstring>

bool sendKey(Display* display, unsigned long window, const char* keysymName, bool withRelease) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xkey.type = KeyPress;
    event.xkey.display = display;
    event.xkey.window = window;
    event.xkey.root = DefaultRootWindow(display);
    event.xkey.same_screen = True;
    event.xkey.keycode = XKeysymToKeycode(display, XStringToKeysym(keysymName));
    bool sent = XSendEvent(display, window, True, KeyPressMask, &event) != 0;
    if (withRelease) {
        event.xkey.type = KeyRelease;
        // The send stands left of && so that the release goes out even when the press failed.
        sent = XSendEvent(display, window, True, KeyReleaseMask, &event) != 0 && sent;
    }
    XFlush(display);
    return sent;
}

bool sendCloseRequest(Display* display, unsigned long window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the event goes to the client that created the window.
    const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
    XFlush(display);
    return sent;
}
