#pragma once

#include <cstdint>

// The display record the runtime hands out by value. With this runtime the window is
// always 800 x 600 x 24; only the title and the full-screen flag come from the script.
struct DisplaySettings {
    int32_t width = 800;
    int32_t height = 600;
    int32_t depth = 24;  // bits per pixel
    bool fullscreen = false;
    const char* title = "";    // not owned: the runtime's stored title
    int32_t bufferSize = 512;  // default edge of an off-screen buffer, in pixels

    // Largest power of two, halving down from 4096, not above the smaller window edge.
    static int32_t defaultBufferSize(int32_t width, int32_t height) {
        const int32_t smaller = width < height ? width : height;
        int32_t size = 4096;
        while (size > smaller && size > 1) size /= 2;
        return size;
    }
};
