#pragma once

#include <cstdint>

#include "runtime/RampCurve.h"

// A stretch of a ramp along a named curve that is a polynomial of its progress (step,
// smooth, smoother and the in, out and in-out forms of quad, cubic, quart and back), with
// the ramp's values and length folded in: a sample is a few multiply-adds of the ms into
// the stretch, near a straight ramp's cost, where evaluating the curve by name costs a
// dispatch, a branch, a division and a second pass over the values. An in-out curve is
// two stretches, split at the ramp's middle.
struct CurvePolynomial {
    static constexpr int kTerms = 6;  // up to the fifth power (smoother)

    double terms[kTerms] = {};  // lowest power first, of the ms into the stretch

    // Writes the stretches of a ramp of spanMs along curve into stretches and returns how
    // many: 2 for an in-out curve (the second from secondMs into the ramp on), else 1.
    // 0 when the curve is no polynomial, the ramp has no length, or its values would make
    // terms that are no finite numbers; the track then evaluates the curve by name.
    static int32_t build(Curve curve, float fromValue, float toValue, uint32_t spanMs,
                         CurvePolynomial stretches[2], uint32_t& secondMs);

    // No power above the third: cubicAt gives the value, with half the work.
    bool isCubic() const { return terms[4] == 0.0 && terms[5] == 0.0; }

    [[gnu::always_inline]] inline double cubicAt(double intoMs) const {
        return terms[0] + intoMs * (terms[1] + intoMs * (terms[2] + intoMs * terms[3]));
    }

    // Paired powers (Estrin's scheme): a sample waits on three multiply-adds, not five.
    [[gnu::always_inline]] inline double valueAt(double intoMs) const {
        const double t2 = intoMs * intoMs;
        const double low = terms[0] + intoMs * terms[1];
        const double middle = terms[2] + intoMs * terms[3];
        const double high = terms[4] + intoMs * terms[5];
        return low + t2 * (middle + t2 * high);
    }

    bool operator==(const CurvePolynomial& other) const;
};
