#pragma once

#include "runtime/RampCurve.h"

// The named curves: each maps a ramp's progress u (0..1) to the share of the way from the
// from-value to the to-value, 0 at u = 0 and 1 at u = 1 (back and elastic overshoot in
// between). Pure functions, so a sample depends only on the time.
class Easing {
public:
    static constexpr double kBackOvershoot = 1.70158;  // the customary 10 % overshoot of "back"
    static constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;

    // For curves below Curve::Bezier; any other curve is taken as linear. These formulas
    // define the curves; a track samples the polynomial ones as CurvePolynomial stretches,
    // which are tested against them.
    static inline double ease(Curve curve, double u) {
        const double v = 1.0 - u;
        switch (curve) {
            case Curve::Linear:
                return u;
            case Curve::Step:
                return u < 1.0 ? 0.0 : 1.0;
            case Curve::Smooth:
                return u * u * (3.0 - 2.0 * u);
            case Curve::Smoother:
                return u * u * u * (u * (6.0 * u - 15.0) + 10.0);
            case Curve::InQuad:
                return u * u;
            case Curve::OutQuad:
                return 1.0 - v * v;
            case Curve::InOutQuad:
                return u < 0.5 ? 2.0 * u * u : 1.0 - 2.0 * v * v;
            case Curve::InCubic:
                return u * u * u;
            case Curve::OutCubic:
                return 1.0 - v * v * v;
            case Curve::InOutCubic:
                return u < 0.5 ? 4.0 * u * u * u : 1.0 - 4.0 * v * v * v;
            case Curve::InQuart:
                return u * u * u * u;
            case Curve::OutQuart:
                return 1.0 - v * v * v * v;
            case Curve::InOutQuart:
                return u < 0.5 ? 8.0 * u * u * u * u : 1.0 - 8.0 * v * v * v * v;
            default:
                return easeOther(curve, u);
        }
    }
    // The cubic timing curve of web animation, from (0,0) to (1,1) with control points
    // (x1,y1) and (x2,y2), x1 and x2 within 0..1: the y whose x is u.
    static double bezier(double x1, double y1, double x2, double y2, double u);
    // Cubic Hermite segment from p0 to p1 with tangents m0 and m1 (value per segment).
    static double hermite(double p0, double p1, double m0, double m1, double u);

private:
    static double easeOther(Curve curve, double u);
    static double inOut(Curve in, double u);
    static double outBounce(double u);
    static double inElastic(double u);
    static double outElastic(double u);
    static double inOutElastic(double u);
    static double inOutExpo(double u);
    static double inOutBack(double u);
};
