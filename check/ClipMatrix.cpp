/*
 * Composes double-precision matrices for column points, so in a chain of times() the rightmost
 * factor acts on a point first. The static builders start from the identity and overwrite only the
 * cells they need. perspective() and lookAt() return false for unusable input and then leave out
 * as it was.
 */
#include "check/ClipMatrix.h"

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;
// Below this a direction has no length a view can be built on.
const double kTiny = 1e-12;

void cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

// The negated comparison also turns away a NaN length, which would pass a plain "length <= kTiny".
// On failure v keeps its values.
bool normalize(double v[3]) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (!(length > kTiny) || !std::isfinite(length)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= length;
    return true;
}

}  // namespace

ClipMatrix ClipMatrix::times(const ClipMatrix& other) const {
    ClipMatrix product;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) sum += m[r][k] * other.m[k][c];
            product.m[r][c] = sum;
        }
    }
    return product;
}

// No division by w: out[3] is handed back so a caller can compare x, y and z against it, even
// where it is zero or negative.
void ClipMatrix::apply(double x, double y, double z, double out[4]) const {
    for (int r = 0; r < 4; ++r) out[r] = m[r][0] * x + m[r][1] * y + m[r][2] * z + m[r][3];
}

ClipMatrix ClipMatrix::translation(double x, double y, double z) {
    ClipMatrix t;
    t.m[0][3] = x;
    t.m[1][3] = y;
    t.m[2][3] = z;
    return t;
}

ClipMatrix ClipMatrix::scaling(double x, double y, double z) {
    ClipMatrix s;
    s.m[0][0] = x;
    s.m[1][1] = y;
    s.m[2][2] = z;
    return s;
}

ClipMatrix ClipMatrix::rotation(double degrees, int axis) {
    const double angle = degrees * kPi / 180.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The two axes turned, in the order that makes the turn counter-clockwise seen from
    // the positive end of the axis.
    const int a = (axis + 1) % 3;
    // For axis 1 this gives a = 2 and b = 0, so the sine lands in m[0][2] and its negative in
    // m[2][0]. axis must be 0, 1 or 2.
    const int b = (axis + 2) % 3;
    ClipMatrix r;
    r.m[a][a] = c;
    r.m[a][b] = -s;
    r.m[b][a] = s;
    r.m[b][b] = c;
    return r;
}

bool ClipMatrix::perspective(double fovyDegrees, double aspect, double zNear, double zFar,
                             ClipMatrix& out) {
    const double half = fovyDegrees * kPi / 360.0;
    const double sine = std::sin(half);
    const double depth = zFar - zNear;
    // Each test is written so that a NaN fails it. The sum is finite only if all three terms are.
    if (!(fovyDegrees > 0.0 && fovyDegrees < 180.0) || !(sine != 0.0) || !(aspect != 0.0) ||
        !(depth != 0.0) || !std::isfinite(aspect + zNear + zFar)) {
        return false;
    }
    const double f = std::cos(half) / sine;
    out = ClipMatrix();
    out.m[0][0] = f / aspect;
    out.m[1][1] = f;
    // These two cells take the near plane to z = -w and the far plane to z = w. With near 1 and
    // far 3 they are -2 and -3: a point at z = -1 gets -1 with w 1, one at z = -3 gets 3 with w 3.
    out.m[2][2] = -(zFar + zNear) / depth;
    out.m[2][3] = -2.0 * zNear * zFar / depth;
    out.m[3][2] = -1.0;
    out.m[3][3] = 0.0;
    return true;
}

bool ClipMatrix::lookAt(const double eye[3], const double centre[3], const double up[3],
                        ClipMatrix& out) {
    double forward[3] = {centre[0] - eye[0], centre[1] - eye[1], centre[2] - eye[2]};
    double upward[3] = {up[0], up[1], up[2]};
    double side[3];
    double trueUp[3];
    if (!normalize(forward) || !normalize(upward)) return false;
    cross(forward, upward, side);
    // Both inputs have unit length by now, so this length is the sine of the angle between them
    // and falls to zero when up is parallel to the view.
    if (!normalize(side)) return false;
    cross(side, forward, trueUp);
    ClipMatrix view;
    for (int c = 0; c < 3; ++c) {
        view.m[0][c] = side[c];
        view.m[1][c] = trueUp[c];
        view.m[2][c] = -forward[c];
    }
    // The translation stands on the right so that the eye moves to the origin before the axes are
    // turned.
    out = view.times(translation(-eye[0], -eye[1], -eye[2]));
    return true;
}
