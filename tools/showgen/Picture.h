#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An RGBA picture with 8 bits per channel, rows from the top; values are set in 0..1 floats.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first

    Picture(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    void set(int x, int y, float r, float g, float b, float a = 1.0f) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = toByte(r);
        p[1] = toByte(g);
        p[2] = toByte(b);
        p[3] = toByte(a);
    }

    static uint8_t toByte(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<uint8_t>(v * 255.0f + 0.5f);
    }
};
