#pragma once

#include <cstddef>

#include "model3ds/Vector3.h"

// A mesh vertex position; the loader always stores w = 1 and meshes are drawn with four
// components per vertex.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

static_assert(sizeof(Vector4) == 16, "four packed floats");
static_assert(offsetof(Vector4, y) == 4 && offsetof(Vector4, z) == 8 && offsetof(Vector4, w) == 12,
              "x, y, z, w in order");

inline Vector3 Xyz(const Vector4& v) {
    return {v.x, v.y, v.z};
}
