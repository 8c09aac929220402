#include "tests/app/WindowEvents.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>

#include "tests/app/XInput.h"

namespace {

// Other programs on the same display create and destroy windows all the time, so a window
// can vanish between being listed and being asked about. The request that meets it then
// fails on its own (XFetchName and XQueryTree return 0, a sent event goes nowhere); Xlib's
// default handler would instead end this whole process.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

bool hasTitle(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

// Only the root's own children: a program's top-level window, which carries its title,
// is one of them when no window manager runs; deeper windows belong to nobody we look for.
Window findTopLevel(Display* display, const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return 0;
    }
    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        if (hasTitle(display, children[i], title)) found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

}  // namespace

WindowEvents::WindowEvents(const std::string& displayName)
    : display(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str())),
      previousErrorHandler(reinterpret_cast<void (*)()>(XSetErrorHandler(ignoreXError))) {}

WindowEvents::~WindowEvents() {
    if (display != nullptr) XCloseDisplay(display);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previousErrorHandler));
}

unsigned long WindowEvents::findWindow(const std::string& title, int timeoutSeconds) {
    if (display == nullptr) return 0;
    for (int tries = 0;; ++tries) {
        const Window found = findTopLevel(display, title);
        if (found != 0 || tries >= timeoutSeconds * 10) return found;
        usleep(100000);
    }
}

bool WindowEvents::pressKey(const std::string& title, const char* keysymName, int timeoutSeconds) {
    const Window window = findWindow(title, timeoutSeconds);
    return window != 0 && sendKey(display, window, keysymName, false);
}

bool WindowEvents::requestClose(const std::string& title, int timeoutSeconds) {
    const Window window = findWindow(title, timeoutSeconds);
    return window != 0 && sendCloseRequest(display, window);
}

bool WindowEvents::colourAt(const std::string& title, int x, int y, Rgb& colour,
                            int timeoutSeconds) {
    const Window window = findWindow(title, timeoutSeconds);
    if (window == 0) return false;
    const Window root = DefaultRootWindow(display);
    int rootX = 0, rootY = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child)) return false;
    XImage* image = XGetImage(display, root, rootX, rootY, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    colour = {static_cast<int>((pixel & image->red_mask) >> 16),
              static_cast<int>((pixel & image->green_mask) >> 8),
              static_cast<int>(pixel & image->blue_mask)};
    XDestroyImage(image);
    return true;
}
