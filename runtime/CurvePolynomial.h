#pragma once

#include <cstdint>

#include "runtime/RampCurve.h"

// A stretch of a ramp along a named curve that is a cubic of its progress (step, smooth
// and the in, out and in-out forms of quad, cubic and back), with the ramp's values and
// length folded in: a sample is three multiply-adds of the ms into the stretch, near a
// straight ramp's cost, where evaluating the curve by name costs a dispatch, a branch
// and a second pass over the values. An in-out curve is two stretches, split at the
// ramp's middle.
struct alignas(32) CurvePolynomial {
    static constexpr int kTerms = 4;

    double terms[kTerms] = {};  // lowest power first, of the ms into the stretch

    // Writes the stretches of a ramp of spanMs along curve into stretches and returns how
    // many: 2 for an in-out curve (the second from secondMs into the ramp on), else 1.
    // 0 when the curve is no cubic, the ramp has no length, or its values would make
    // terms that are no finite numbers; the track then evaluates the curve by name.
    static int32_t build(Curve curve, float fromValue, float toValue, uint32_t spanMs,
                         CurvePolynomial stretches[2], uint32_t& secondMs);

    [[gnu::always_inline]] inline double valueAt(double intoMs) const {
        return terms[0] + intoMs * (terms[1] + intoMs * (terms[2] + intoMs * terms[3]));
    }

    bool operator==(const CurvePolynomial& other) const;
};
