#pragma once

#include <cstdint>
#include <vector>

// How a ramp moves from its from-value to its to-value. The named curves are fixed
// shapes of the ramp's progress u (0..1); Bezier and Catmull take the record's numbers.
// The values are stored in track keys, so they never change meaning.
enum class Curve : int32_t {
    Linear = 0,
    Step,
    Smooth,
    Smoother,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Bezier,
    Catmull
};

constexpr int32_t kNamedCurveCount = static_cast<int32_t>(Curve::Bezier);

// A curved ramp as the script reader hands it to the runtime.
struct RampCurve {
    Curve curve = Curve::Linear;
    // Bezier: the two control points x1 y1 x2 y2 of a timing curve from (0,0) to (1,1),
    // x within 0..1.
    float bezier[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    // Catmull: the values passed through between the from- and to-value, at equal steps.
    std::vector<float> through;
    // 0..1: the part of the ramp that lay before show time 0 and was cut off; the ramp's
    // from-time is then 0 and the curve goes on from where it had got to.
    double startAt = 0.0;
};
