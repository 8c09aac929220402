#pragma once

#include <cstddef>

// A mapping (texture) coordinate. OpenGL reads arrays of these with stride 0.
struct Vector2 {
    float u = 0.0f;
    float v = 0.0f;
};

static_assert(sizeof(Vector2) == 8, "two packed floats");
static_assert(offsetof(Vector2, v) == 4, "v follows u");
