#pragma once

// Input sent to another program's window on an X display, as the keyboard or a window
// manager would send it. display is the caller's Xlib connection; window an X window id.
struct _XDisplay;

// A key press of the key with that X keysym name ("Escape", "space", "bracketleft"), and
// its release when withRelease: a key that stays down repeats where key repeat is on.
bool sendKey(struct _XDisplay* display, unsigned long window, const char* keysymName,
             bool withRelease);
// The window manager's close request (WM_DELETE_WINDOW).
bool sendCloseRequest(struct _XDisplay* display, unsigned long window);
