#pragma once

#include <cstddef>
#include <cstdint>

// The three corner indices of one drawn triangle; arrays of these are handed to
// glDrawElements as GL_UNSIGNED_SHORT indices, three per triangle.
struct ModelTriangle {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
};

static_assert(sizeof(ModelTriangle) == 6, "three packed unsigned shorts");
static_assert(offsetof(ModelTriangle, b) == 2 && offsetof(ModelTriangle, c) == 4,
              "a, b, c in order");
