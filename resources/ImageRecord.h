#pragma once

#include <cstdint>

// Which texture to bind and which part of it holds the picture. (s0, t0) is the
// lower-left corner and is always (0, 0); width and height are the whole texture's
// size in texels, not the picture's. An all-zero record answers an undeclared name.
struct ImageRecord {
    uint32_t texture = 0;  // GL texture name
    float s0 = 0.0f;
    float t0 = 0.0f;
    float s1 = 0.0f;
    float t1 = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
};
