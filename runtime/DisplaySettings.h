#pragma once

#include <cstdint>

// The display record the runtime hands out by value. width and height are the show's
// picture in pixels: the Header block's "size", 800 x 600 when it names none. The
// picture lies in a window at least as large, at left, bottom: a window of the show's
// own size has it fill the window; full screen at the desktop's mode, or a render at
// another aspect, letterboxes it (fitIn).
struct DisplaySettings {
    int32_t width = 800;
    int32_t height = 600;
    int32_t depth = 24;  // bits per pixel
    bool fullscreen = false;
    const char* title = "";    // not owned: the runtime's stored title
    int32_t bufferSize = 512;  // default edge of an off-screen buffer, in pixels
    int32_t windowWidth = 800;  // the whole window (or screen), in pixels
    int32_t windowHeight = 600;
    int32_t left = 0;  // the picture's lower-left corner in the window
    int32_t bottom = 0;

    // Largest power of two, halving down from 4096, not above the smaller window edge.
    static int32_t defaultBufferSize(int32_t width, int32_t height) {
        const int32_t smaller = width < height ? width : height;
        int32_t size = 4096;
        while (size > smaller && size > 1) size /= 2;
        return size;
    }

    // Whether the picture leaves bars of the window uncovered.
    bool isLetterboxed() const { return width != windowWidth || height != windowHeight; }

    // The same show in a window of windowW x windowH: the picture as large as fits with
    // the show's aspect, centred, drawn at the window's own resolution. Everything that
    // belongs to the show itself (buffer size, title) stays.
    DisplaySettings fitIn(int32_t windowW, int32_t windowH) const {
        DisplaySettings fitted = *this;
        const int64_t showW = width;
        const int64_t showH = height;
        int64_t pictureW = windowW;
        int64_t pictureH = windowH;
        // Wider window than the show: full height, bars left and right; else bars above
        // and below. Rounded to the nearest pixel, never below one.
        if (windowW * showH > windowH * showW) {
            pictureW = (windowH * showW * 2 + showH) / (showH * 2);
        } else {
            pictureH = (windowW * showH * 2 + showW) / (showW * 2);
        }
        fitted.width = static_cast<int32_t>(pictureW > 0 ? pictureW : 1);
        fitted.height = static_cast<int32_t>(pictureH > 0 ? pictureH : 1);
        fitted.windowWidth = windowW;
        fitted.windowHeight = windowH;
        fitted.left = (windowW - fitted.width) / 2;
        fitted.bottom = (windowH - fitted.height) / 2;
        return fitted;
    }
};
