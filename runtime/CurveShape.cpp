/*
 * Maps progress through a segment to the curve's own u, then blends the end values by the curve's
 * kind.
 */
#include "runtime/CurveShape.h"

#include "runtime/Easing.h"

double CurveShape::valueAt(double progress) const {
    // A ramp cut at startAt 0.25 has u 0.625 at progress 0.5, and still ends at 1.
    const double u = startAt + (1.0 - startAt) * progress;
    const double from = fromValue;
    const double to = toValue;
    switch (curve) {
        case Curve::Bezier:
            return from + (to - from) * Easing::bezier(p[0], p[1], p[2], p[3], u);
        case Curve::Catmull:
            // Tangents are in value units, so the result needs no scaling.
            return Easing::hermite(from, to, p[0], p[1], u);
        default:
            return from + (to - from) * Easing::ease(curve, u);
    }
}

bool CurveShape::operator==(const CurveShape& other) const {
    // p counts even for named curves, which ignore it.
    return curve == other.curve && fromValue == other.fromValue && toValue == other.toValue &&
           startAt == other.startAt && p[0] == other.p[0] && p[1] == other.p[1] &&
           p[2] == other.p[2] && p[3] == other.p[3];
}
