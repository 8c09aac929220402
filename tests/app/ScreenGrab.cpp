/*
 * Takes one picture of an X display's root window and unpacks its pixels into RGB rows without
 * padding. The image is destroyed before the connection it came from is closed.
 */
#include "tests/app/ScreenGrab.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// An 8-bit channel of a TrueColor pixel, wherever its mask puts it.
uint8_t channel(unsigned long pixel, unsigned long mask) {
    // An empty mask has no set bit for the loop below to stop at.
    if (mask == 0) return 0;
    // The shift ends at the mask's lowest set bit: mask 0xff0000 gives 16, so pixel 0x123456
    // yields 0x12.
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    return static_cast<uint8_t>((pixel & mask) >> shift);
}

bool readImage(XImage* image, int width, int height, RgbPicture& picture) {
    picture.width = width;
    picture.height = height;
    picture.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // XGetPixel deals with the image's byte order and row padding, so only the masks
            // matter here.
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* out = &picture.rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = channel(pixel, image->red_mask);
            out[1] = channel(pixel, image->green_mask);
            out[2] = channel(pixel, image->blue_mask);
        }
    }
    return true;
}

}  // namespace

bool grabScreen(const std::string& displayName, RgbPicture& picture) {
    // Given a null name, Xlib takes the display from the DISPLAY variable.
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (display == nullptr) return false;
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    XImage* image =
        XGetImage(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
    const bool read = image != nullptr && readImage(image, width, height, picture);
    if (image != nullptr) XDestroyImage(image);
    XCloseDisplay(display);
    return read;
}
