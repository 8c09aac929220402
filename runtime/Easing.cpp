/*
 * Evaluates the sine, exponential, circular, back, elastic and bounce curves that Easing::ease
 * hands on, as well as Bezier timing and Hermite segments. Short formulas sit in easeOther's
 * switch and longer ones in helpers, while inOut goes back through ease to build a two-sided curve
 * from its "in" half. Nothing is kept between calls, so samples may come in any order.
 */
#include "runtime/Easing.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

double square(double u) {
    return u * u;
}

}  // namespace

double Easing::easeOther(Curve curve, double u) {
    switch (curve) {
        case Curve::InSine:
            return 1.0 - std::cos(u * kPi / 2.0);
        case Curve::OutSine:
            return std::sin(u * kPi / 2.0);
        case Curve::InOutSine:
            return (1.0 - std::cos(u * kPi)) / 2.0;
        case Curve::InExpo:
            // 2^-10 is about 0.001, not 0, so the start is answered outright; OutExpo does the
            // same at its end.
            return u <= 0.0 ? 0.0 : std::exp2(10.0 * u - 10.0);
        case Curve::OutExpo:
            return u >= 1.0 ? 1.0 : 1.0 - std::exp2(-10.0 * u);
        case Curve::InOutExpo:
            return inOutExpo(u);
        case Curve::InCirc:
            // fmax keeps the root real when u strays past 1.
            return 1.0 - std::sqrt(std::fmax(0.0, 1.0 - u * u));
        case Curve::OutCirc:
            return std::sqrt(std::fmax(0.0, 1.0 - (u - 1.0) * (u - 1.0)));
        case Curve::InOutCirc:
            return inOut(Curve::InCirc, u);
        case Curve::InBack:
            return u * u * u * (kBackOvershoot + 1.0) - kBackOvershoot * u * u;
        case Curve::OutBack:
            return 1.0 - easeOther(Curve::InBack, 1.0 - u);
        case Curve::InOutBack:
            return inOutBack(u);
        case Curve::InElastic:
            return inElastic(u);
        case Curve::OutElastic:
            return outElastic(u);
        case Curve::InOutElastic:
            return inOutElastic(u);
        case Curve::InBounce:
            return 1.0 - outBounce(1.0 - u);
        case Curve::OutBounce:
            return outBounce(u);
        case Curve::InOutBounce:
            return inOut(Curve::InBounce, u);
        default:
            return ease(curve, u);
    }
}

// The "in" curve over the first half, mirrored over the second.
double Easing::inOut(Curve in, double u) {
    // For InCirc, u = 0.25 gives (1 - sqrt(0.75)) / 2, about 0.067, and u = 0.75 gives 0.933.
    if (u < 0.5) return ease(in, 2.0 * u) / 2.0;
    return 1.0 - ease(in, 2.0 - 2.0 * u) / 2.0;
}

double Easing::inOutExpo(double u) {
    if (u <= 0.0) return 0.0;
    if (u >= 1.0) return 1.0;
    if (u < 0.5) return std::exp2(20.0 * u - 10.0) / 2.0;
    return (2.0 - std::exp2(10.0 - 20.0 * u)) / 2.0;
}

double Easing::inOutBack(double u) {
    const double c = kBackInOutOvershoot;
    // Both halves give 0.5 at u = 0.5 whatever c is, so changing the overshoot opens no gap.
    if (u < 0.5) return square(2.0 * u) * ((c + 1.0) * 2.0 * u - c) / 2.0;
    return (square(2.0 * u - 2.0) * ((c + 1.0) * (2.0 * u - 2.0) + c) + 2.0) / 2.0;
}

double Easing::outBounce(double u) {
    // n is d squared, so the first arc reaches 1 at u = 1/d. The later arcs keep that steepness
    // and their offsets make each start and end at 1; changing one constant alone breaks the
    // joins.
    const double n = 7.5625;
    const double d = 2.75;
    if (u < 1.0 / d) return n * u * u;
    if (u < 2.0 / d) return n * square(u - 1.5 / d) + 0.75;
    if (u < 2.5 / d) return n * square(u - 2.25 / d) + 0.9375;
    return n * square(u - 2.625 / d) + 0.984375;
}

double Easing::inElastic(double u) {
    if (u <= 0.0) return 0.0;
    if (u >= 1.0) return 1.0;
    // The -10.75 puts the sine at -1 when u = 1, so the swing ends on 1. At u = 0 the formula
    // leaves about -0.0005, hence the early return.
    return -std::exp2(10.0 * u - 10.0) * std::sin((10.0 * u - 10.75) * (2.0 * kPi / 3.0));
}

double Easing::outElastic(double u) {
    if (u <= 0.0) return 0.0;
    if (u >= 1.0) return 1.0;
    // Equals 1 - inElastic(1 - u); at u = 0.15 it overshoots to about 1.35.
    return std::exp2(-10.0 * u) * std::sin((10.0 * u - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
}

double Easing::inOutElastic(double u) {
    if (u <= 0.0) return 0.0;
    if (u >= 1.0) return 1.0;
    // The wave is -1 at u = 0.5, where both halves therefore meet at 0.5.
    const double wave = std::sin((20.0 * u - 11.125) * (2.0 * kPi / 4.5));
    if (u < 0.5) return -std::exp2(20.0 * u - 10.0) * wave / 2.0;
    return std::exp2(10.0 - 20.0 * u) * wave / 2.0 + 1.0;
}

double Easing::hermite(double p0, double p1, double m0, double m1, double u) {
    const double u2 = u * u;
    const double u3 = u2 * u;
    // At u = 0.5 this is (p0 + p1) / 2 + (m0 - m1) / 8.
    return (2.0 * u3 - 3.0 * u2 + 1.0) * p0 + (u3 - 2.0 * u2 + u) * m0 +
           (-2.0 * u3 + 3.0 * u2) * p1 + (u3 - u2) * m1;
}

namespace {

// One coordinate of the cubic from 0 to 1 with inner control values a and b, at s.
double bezierAt(double a, double b, double s) {
    const double r = 1.0 - s;
    return 3.0 * r * r * s * a + 3.0 * r * s * s * b + s * s * s;
}

// Derivative of bezierAt by s; the fixed end value 1 gives the (1 - b) term.
double bezierSlope(double a, double b, double s) {
    const double r = 1.0 - s;
    return 3.0 * r * r * a + 6.0 * r * s * (b - a) + 3.0 * s * s * (1.0 - b);
}

}  // namespace

// With x1 and x2 within 0..1 the curve's x never falls as s grows, so one s gives the
// wanted x: Newton's steps find it fast where the slope allows, halving always does.
double Easing::bezier(double x1, double y1, double x2, double y2, double u) {
    if (u <= 0.0) return 0.0;
    if (u >= 1.0) return 1.0;
    constexpr double kTolerance = 1e-9;
    double s = u;
    for (int i = 0; i < 8; ++i) {
        const double error = bezierAt(x1, x2, s) - u;
        if (std::fabs(error) < kTolerance) return bezierAt(y1, y2, s);
        const double slope = bezierSlope(x1, x2, s);
        // A nearly flat x would throw the next step far off, so halving takes over.
        if (std::fabs(slope) < 1e-6) break;
        s -= error / slope;
        if (s < 0.0 || s > 1.0) break;
    }
    double low = 0.0;
    double high = 1.0;
    s = u;
    // x at low stays below u and x at high not below it. The width passes under the tolerance
    // after 30 halvings, so 60 is only a cap.
    for (int i = 0; i < 60 && high - low > kTolerance; ++i) {
        s = (low + high) / 2.0;
        (bezierAt(x1, x2, s) < u ? low : high) = s;
    }
    return bezierAt(y1, y2, (low + high) / 2.0);
}
