#pragma once

// Column-major, as OpenGL's matrix calls take it: elements 0-2 first axis, 4-6 second axis,
// 8-10 third axis, 12-14 origin; 3, 7 and 11 are 0 and 15 is 1. Starts as the identity.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

static_assert(sizeof(Matrix4) == 64, "sixteen packed floats");
