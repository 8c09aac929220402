/*
 * Polls the X server for a top-level window by the start of its title, then reads that window's
 * title and pixels and sends it input over the same connection. A successful find or findNewest
 * has to come first: until then the title is empty, keys, close requests and grabs return false,
 * and a pixel reads as -1. The functions at the end use no X at all: they take the time and the
 * paused state out of a title, and compare two grabs.
 */
#include "tests/tools/vesk-preview/PreviewWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "tests/app/XInput.h"

namespace {

// Xlib's default handler ends the process on a protocol error. With this one, a call on a window
// that has just vanished fails through its return value instead, which the callers test.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

std::string nameOf(Display* display, Window window) {
    char* name = nullptr;
    // Zero means no WM_NAME, or a window already gone. The name belongs to Xlib's allocator, hence
    // the copy before XFree.
    if (XFetchName(display, window, &name) == 0 || name == nullptr) return std::string();
    const std::string text = name;
    XFree(name);
    return text;
}

// An 8-bit channel of a TrueColor pixel, wherever its mask puts it.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    // Without this the loop below would never meet a set bit.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    // Pixel 0x123456 with mask 0xFF00 shifts by 8 and gives 0x34. A narrower mask is not
    // stretched: five bits give 0 to 31.
    return static_cast<uint8_t>((pixel & mask) >> shift);
}

}  // namespace

PreviewWindow::PreviewWindow(const std::string& displayName)
    : display(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str())) {
    // The handler is process-wide, so the old one is kept for the destructor; objects whose lives
    // overlap must end in reverse order. It is set even when the display did not open, which lets
    // the destructor restore it unconditionally.
    previousHandler =
        reinterpret_cast<int (*)(_XDisplay*, _XEvent*)>(XSetErrorHandler(ignoreXError));
}

PreviewWindow::~PreviewWindow() {
    // Closing flushes pending requests, whose errors must still meet ignoreXError, so the handler
    // is restored afterwards.
    if (display != nullptr) XCloseDisplay(display);
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(previousHandler));
}

bool PreviewWindow::find(const std::string& titleStart, int timeoutSeconds) {
    if (display == nullptr) return false;
    const std::string& prefix = titleStart;
    // Ten tries a second plus one, so a timeout of 0 still looks once. A window found earlier is
    // kept without comparing its title again; findNewest is the way to drop it.
    for (int tries = 0; tries <= timeoutSeconds * 10; ++tries) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && window == 0; ++i) {
                if (nameOf(display, children[i]).rfind(prefix, 0) == 0) window = children[i];
            }
            if (children != nullptr) XFree(children);
        }
        if (window != 0) return true;
        usleep(100000);
    }
    return false;
}

bool PreviewWindow::findNewest(const std::string& titleStart) {
    window = 0;
    if (display == nullptr) return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
        return false;
    }
    // Children come bottom to top, and a window that is new is mapped on top.
    for (unsigned int i = count; i > 0 && window == 0; --i) {
        const std::string name = nameOf(display, children[i - 1]);
        // An empty titleStart is a prefix of every string, so untitled windows have to be ruled
        // out separately.
        if (!name.empty() && name.rfind(titleStart, 0) == 0) window = children[i - 1];
    }
    if (children != nullptr) XFree(children);
    return window != 0;
}

std::string PreviewWindow::title() {
    return window == 0 ? std::string() : nameOf(display, window);
}

bool PreviewWindow::waitForTitle(const std::function<bool(const std::string&)>& test,
                                 int timeoutSeconds) {
    // The test runs at least once, and sees an empty string while no window is found.
    for (int tries = 0; tries <= timeoutSeconds * 20; ++tries) {
        if (test(title())) return true;
        usleep(50000);
    }
    return false;
}

bool PreviewWindow::pressKey(const char* keysymName) {
    // The release matters: a key that stays down repeats.
    return window != 0 && sendKey(display, window, keysymName, true);
}

bool PreviewWindow::pressAndWaitPaused(const char* keysymName, long timeMs, int timeoutSeconds) {
    // If the key could not be sent, this fails at once without polling.
    return pressKey(keysymName) && waitForTitle(
                                       [&](const std::string& line) {
                                           return statusIsPaused(line) &&
                                                  statusTime(line) == timeMs;
                                       },
                                       timeoutSeconds);
}

bool PreviewWindow::requestClose() {
    return window != 0 && sendCloseRequest(display, window);
}

bool PreviewWindow::grab(std::vector<uint8_t>& rgb, int& width, int& height) {
    XWindowAttributes attributes;
    if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0) return false;
    // Null when the window is unmapped or reaches off the screen, or went away after the
    // attributes were read. The three outputs are still untouched then.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    width = attributes.width;
    height = attributes.height;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Rows are packed without padding: at width 640, pixel (2, 1) starts at (640 + 2) * 3
            // = 1926.
            uint8_t* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = channel(pixel, image->red_mask);
            out[1] = channel(pixel, image->green_mask);
            out[2] = channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return true;
}

void PreviewWindow::pixel(int x, int y, int rgb[3]) {
    // No channel can be -1, so a failed read differs from black.
    rgb[0] = rgb[1] = rgb[2] = -1;
    if (window == 0) return;
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return;
    const unsigned long value = XGetPixel(image, 0, 0);
    rgb[0] = channel(value, image->red_mask);
    rgb[1] = channel(value, image->green_mask);
    rgb[2] = channel(value, image->blue_mask);
    XDestroyImage(image);
}

long statusTime(const std::string& statusLine) {
    // The first "M:SS.mmm" (minutes of any length) in the line.
    for (size_t colon = statusLine.find(':'); colon != std::string::npos;
         colon = statusLine.find(':', colon + 1)) {
        size_t first = colon;
        while (first > 0 && std::isdigit(static_cast<unsigned char>(statusLine[first - 1]))) {
            --first;
        }
        // A colon ending the line gives an empty rest, so the size is tested before any character
        // is indexed. The casts are needed because isdigit is undefined for negative chars, such
        // as UTF-8 bytes in a title.
        const std::string rest = statusLine.substr(colon + 1, 6);
        const bool shaped = first < colon && rest.size() == 6 && rest[2] == '.' &&
                            std::isdigit(static_cast<unsigned char>(rest[0])) &&
                            std::isdigit(static_cast<unsigned char>(rest[1])) &&
                            std::isdigit(static_cast<unsigned char>(rest[3])) &&
                            std::isdigit(static_cast<unsigned char>(rest[4])) &&
                            std::isdigit(static_cast<unsigned char>(rest[5]));
        // A colon in the show's title, as in "Act 2: Rain", is passed over.
        if (!shaped) continue;
        const long minutes = std::atol(statusLine.substr(first, colon - first).c_str());
        // "01:25.500" gives 1 * 60000 + 25 * 1000 + 500 = 85500.
        return minutes * 60000 + std::atol(rest.substr(0, 2).c_str()) * 1000 +
               std::atol(rest.substr(3).c_str());
    }
    return -1;
}

bool statusIsPaused(const std::string& statusLine) {
    // The two spaces are the field separator, so a title such as "Get paused" does not match.
    return statusLine.find("  paused") != std::string::npos;
}

int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return -1;
    int differing = 0;
    // Written as i + 2 so that empty input cannot underflow.
    for (size_t i = 0; i + 2 < a.size(); i += 3) {
        for (size_t c = 0; c < 3; ++c) {
            // 100 against 101 counts as equal, 100 against 102 does not.
            if (std::abs(int(a[i + c]) - int(b[i + c])) > 1) {
                ++differing;
                // A pixel counts once, however many of its channels differ.
                break;
            }
        }
    }
    return differing;
}
