#pragma once

#include "runtime/RampCurve.h"

// A curved track segment whose shape needs more than its curve's name: a Bezier, one
// segment of a Catmull-Rom ramp, or a named curve whose ramp began before show time 0.
struct CurveShape {
    Curve curve = Curve::Linear;
    float fromValue = 0.0f;  // the value where the curve begins (u = 0) ...
    float toValue = 0.0f;    // ... and where it ends (u = 1)
    double startAt = 0.0;    // the curve's u at the segment's first key, 0..1
    // Bezier: x1 y1 x2 y2. Catmull: the tangents at the two ends, value per segment.
    float p[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // progress 0..1 of the segment, from its first key to the next.
    double valueAt(double progress) const;
    bool operator==(const CurveShape& other) const;
};
