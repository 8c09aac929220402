#pragma once

#include <cstddef>

// Material and light colour; nominally 0..1 per component, never clamped.
struct ColorRGB {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

static_assert(sizeof(ColorRGB) == 12, "three packed floats");
static_assert(offsetof(ColorRGB, g) == 4 && offsetof(ColorRGB, b) == 8, "r, g, b in order");
