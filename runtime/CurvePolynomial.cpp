#include "runtime/CurvePolynomial.h"

#include <cmath>

#include "runtime/Easing.h"

namespace {

constexpr int kTerms = CurvePolynomial::kTerms;

// How a curve is made from its "in" polynomial P of the progress u: "in" is P(u), "out"
// is 1 - P(1 - u), "in-out" is P squeezed into each half, rising then mirrored.
enum class Form { In, Out, InOut };

struct PolynomialCurve {
    Curve curve;
    Form form;
    double in[kTerms];  // P's coefficients, lowest power first
};

constexpr double kBack = Easing::kBackOvershoot;
constexpr double kInOutBack = Easing::kBackInOutOvershoot;

const PolynomialCurve kCurves[] = {
    {Curve::Step, Form::In, {0, 0, 0, 0, 0, 0}},
    {Curve::Smooth, Form::In, {0, 0, 3, -2, 0, 0}},
    {Curve::Smoother, Form::In, {0, 0, 0, 10, -15, 6}},
    {Curve::InQuad, Form::In, {0, 0, 1, 0, 0, 0}},
    {Curve::OutQuad, Form::Out, {0, 0, 1, 0, 0, 0}},
    {Curve::InOutQuad, Form::InOut, {0, 0, 1, 0, 0, 0}},
    {Curve::InCubic, Form::In, {0, 0, 0, 1, 0, 0}},
    {Curve::OutCubic, Form::Out, {0, 0, 0, 1, 0, 0}},
    {Curve::InOutCubic, Form::InOut, {0, 0, 0, 1, 0, 0}},
    {Curve::InQuart, Form::In, {0, 0, 0, 0, 1, 0}},
    {Curve::OutQuart, Form::Out, {0, 0, 0, 0, 1, 0}},
    {Curve::InOutQuart, Form::InOut, {0, 0, 0, 0, 1, 0}},
    {Curve::InBack, Form::In, {0, 0, -kBack, kBack + 1, 0, 0}},
    {Curve::OutBack, Form::Out, {0, 0, -kBack, kBack + 1, 0, 0}},
    {Curve::InOutBack, Form::InOut, {0, 0, -kInOutBack, kInOutBack + 1, 0, 0}},
};

const PolynomialCurve* polynomialOf(Curve curve) {
    for (const PolynomialCurve& entry : kCurves) {
        if (entry.curve == curve) return &entry;
    }
    return nullptr;
}

// One stretch: base + scale * P(a + b * t), t in ms into the stretch, written out as a
// polynomial of t (Horner's scheme over the linear a + b * t).
bool writeStretch(const double* p, double base, double scale, double a, double b,
                  CurvePolynomial& stretch) {
    double q[kTerms] = {};
    for (int k = kTerms - 1; k >= 0; --k) {
        for (int j = kTerms - 1; j > 0; --j) q[j] = q[j] * a + q[j - 1] * b;
        q[0] = q[0] * a + p[k];
    }
    bool finite = true;
    for (int j = 0; j < kTerms; ++j) {
        stretch.terms[j] = scale * q[j] + (j == 0 ? base : 0.0);
        finite = finite && std::isfinite(stretch.terms[j]);
    }
    return finite;
}

}  // namespace

int32_t CurvePolynomial::build(Curve curve, float fromValue, float toValue, uint32_t spanMs,
                               CurvePolynomial stretches[2], uint32_t& secondMs) {
    const PolynomialCurve* shape = polynomialOf(curve);
    if (shape == nullptr || spanMs == 0) return 0;
    const double from = fromValue;
    const double to = toValue;
    const double change = to - from;
    const double span = spanMs;
    const double* p = shape->in;
    bool written = false;
    switch (shape->form) {
        case Form::In:
            written = writeStretch(p, from, change, 0.0, 1.0 / span, stretches[0]);
            break;
        case Form::Out:
            written = writeStretch(p, to, -change, 1.0, -1.0 / span, stretches[0]);
            break;
        case Form::InOut:
            // Each half is P of twice the progress, halved.
            written = writeStretch(p, from, change / 2.0, 0.0, 2.0 / span, stretches[0]);
            break;
    }
    if (!written) return 0;
    // Every curve starts at its from-value; the rounding of a mirrored stretch must not
    // move the ramp's first sample off its key.
    stretches[0].terms[0] = from;
    if (shape->form != Form::InOut) return 1;
    // The second half is mirrored from the end. Samples fall on whole ms, so it starts
    // at the first whole ms of its half.
    secondMs = spanMs / 2 + spanMs % 2;
    if (secondMs == spanMs) return 1;  // a 1 ms ramp is only sampled at its start
    const double a = 2.0 - 2.0 * secondMs / span;
    return writeStretch(p, to, -change / 2.0, a, -2.0 / span, stretches[1]) ? 2 : 0;
}

bool CurvePolynomial::operator==(const CurvePolynomial& other) const {
    for (int k = 0; k < kTerms; ++k) {
        if (terms[k] != other.terms[k]) return false;
    }
    return true;
}
