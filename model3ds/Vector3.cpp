#include "model3ds/Vector3.h"

#include <cfloat>

namespace {
// The squared length in float underflows for very short vectors and overflows for very
// long ones; those take the double path so that they still come out as unit vectors.
bool FloatIsEnough(float squaredLength) {
    return squaredLength >= FLT_MIN && squaredLength <= FLT_MAX;
}
}  // namespace

float Length(const Vector3& v) {
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (FloatIsEnough(squared)) return std::sqrt(squared);
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

Vector3 Normalize(const Vector3& v) {
    const float squared = v.x * v.x + v.y * v.y + v.z * v.z;
    if (FloatIsEnough(squared)) {
        const float r = 1.0f / std::sqrt(squared);
        return {v.x * r, v.y * r, v.z * r};
    }
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    const double length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0) return v;
    const double r = 1.0 / length;
    return {static_cast<float>(x * r), static_cast<float>(y * r), static_cast<float>(z * r)};
}
