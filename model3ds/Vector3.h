#pragma once

#include <cmath>
#include <cstddef>

// Normals, tangents, binormals and light and camera points. OpenGL reads arrays of these
// with stride 0, so nothing may sit between or behind the components.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

static_assert(sizeof(Vector3) == 12, "three packed floats");
static_assert(offsetof(Vector3, y) == 4 && offsetof(Vector3, z) == 8, "x, y, z in order");

// Inline: the mesh finishing steps call these once or more per face and vertex.
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// True when no component is infinite or not a number.
inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float Length(const Vector3& v);
// Unit vector along v; the zero vector stays zero (no epsilon: tiny vectors still normalize).
Vector3 Normalize(const Vector3& v);
