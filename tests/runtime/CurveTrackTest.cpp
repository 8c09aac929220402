// Curved ramps: every named curve against its formula, the bezier against the web's
// standard timing curves, catmull through its values, and tracks that sample them as a
// pure function of time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "runtime/Easing.h"
#include "runtime/FloatTrack.h"

namespace {

struct CurveCase {
    Curve curve;
    const char* name;
    double at[5];  // at u = 0, 0.25, 0.5, 0.75, 1
};

// Worked out from each curve's formula apart from the engine's code.
const CurveCase kCurves[] = {
    {Curve::Linear, "linear", {0, 0.25, 0.5, 0.75, 1}},
    {Curve::Step, "step", {0, 0, 0, 0, 1}},
    {Curve::Smooth, "smooth", {0, 0.15625, 0.5, 0.84375, 1}},
    {Curve::Smoother, "smoother", {0, 0.103515625, 0.5, 0.896484375, 1}},
    {Curve::InQuad, "in.quad", {0, 0.0625, 0.25, 0.5625, 1}},
    {Curve::OutQuad, "out.quad", {0, 0.4375, 0.75, 0.9375, 1}},
    {Curve::InOutQuad, "inout.quad", {0, 0.125, 0.5, 0.875, 1}},
    {Curve::InCubic, "in.cubic", {0, 0.015625, 0.125, 0.421875, 1}},
    {Curve::OutCubic, "out.cubic", {0, 0.578125, 0.875, 0.984375, 1}},
    {Curve::InOutCubic, "inout.cubic", {0, 0.0625, 0.5, 0.9375, 1}},
    {Curve::InQuart, "in.quart", {0, 0.00390625, 0.0625, 0.31640625, 1}},
    {Curve::OutQuart, "out.quart", {0, 0.68359375, 0.9375, 0.99609375, 1}},
    {Curve::InOutQuart, "inout.quart", {0, 0.03125, 0.5, 0.96875, 1}},
    {Curve::InSine, "in.sine", {0, 0.0761204675, 0.292893219, 0.617316568, 1}},
    {Curve::OutSine, "out.sine", {0, 0.382683432, 0.707106781, 0.923879533, 1}},
    {Curve::InOutSine, "inout.sine", {0, 0.146446609, 0.5, 0.853553391, 1}},
    {Curve::InExpo, "in.expo", {0, 0.00552427173, 0.03125, 0.176776695, 1}},
    {Curve::OutExpo, "out.expo", {0, 0.823223305, 0.96875, 0.994475728, 1}},
    {Curve::InOutExpo, "inout.expo", {0, 0.015625, 0.5, 0.984375, 1}},
    {Curve::InCirc, "in.circ", {0, 0.0317541634, 0.133974596, 0.338562172, 1}},
    {Curve::OutCirc, "out.circ", {0, 0.661437828, 0.866025404, 0.968245837, 1}},
    {Curve::InOutCirc, "inout.circ", {0, 0.0669872981, 0.5, 0.933012702, 1}},
    {Curve::InBack, "in.back", {0, -0.0641365625, -0.0876975, 0.182590312, 1}},
    {Curve::OutBack, "out.back", {0, 0.817409688, 1.0876975, 1.06413656, 1}},
    {Curve::InOutBack, "inout.back", {0, -0.0996818437, 0.5, 1.09968184, 1}},
    {Curve::InElastic, "in.elastic", {0, -0.00552427173, -0.015625, 0.0883883476, 1}},
    {Curve::OutElastic, "out.elastic", {0, 0.911611652, 1.015625, 1.00552427, 1}},
    {Curve::InOutElastic, "inout.elastic", {0, 0.0119694444, 0.5, 0.988030556, 1}},
    {Curve::InBounce, "in.bounce", {0, 0.02734375, 0.234375, 0.52734375, 1}},
    {Curve::OutBounce, "out.bounce", {0, 0.47265625, 0.765625, 0.97265625, 1}},
    {Curve::InOutBounce, "inout.bounce", {0, 0.1171875, 0.5, 0.8828125, 1}},
};

TEST(Easing, EveryNamedCurveFollowsItsFormula) {
    ASSERT_EQ(sizeof kCurves / sizeof kCurves[0], static_cast<size_t>(kNamedCurveCount));
    for (const CurveCase& c : kCurves) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(Easing::ease(c.curve, i * 0.25), c.at[i], 1e-8)
                << c.name << " at " << i * 0.25;
        }
    }
}

struct BezierCase {
    const char* name;
    double x1, y1, x2, y2;
    double at[5];  // at x = 0.1, 0.25, 0.5, 0.75, 0.9
};

TEST(Easing, BezierMeetsTheWebsStandardCurves) {
    const BezierCase cases[] = {
        {"ease",
         0.25,
         0.1,
         0.25,
         1.0,
         {0.0947963057, 0.408510591, 0.802403388, 0.960458978, 0.994316477}},
        {"ease-in-out",
         0.42,
         0.0,
         0.58,
         1.0,
         {0.0197224535, 0.129161931, 0.5, 0.870838069, 0.980277546}},
        {"ease-in",
         0.42,
         0.0,
         1.0,
         1.0,
         {0.0170266097, 0.0934646507, 0.315356813, 0.621861869, 0.839427846}},
        {"ease-out",
         0.0,
         0.0,
         0.58,
         1.0,
         {0.160572154, 0.378138131, 0.684643187, 0.906535349, 0.98297339}},
    };
    const double xs[] = {0.1, 0.25, 0.5, 0.75, 0.9};
    for (const BezierCase& c : cases) {
        EXPECT_EQ(Easing::bezier(c.x1, c.y1, c.x2, c.y2, 0.0), 0.0) << c.name;
        EXPECT_EQ(Easing::bezier(c.x1, c.y1, c.x2, c.y2, 1.0), 1.0) << c.name;
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(Easing::bezier(c.x1, c.y1, c.x2, c.y2, xs[i]), c.at[i], 1e-7)
                << c.name << " at " << xs[i];
        }
    }
}

// Near either end of these the curve's x is almost level, where Newton's steps overshoot
// and the halving search finds the time: x = 1 - (1 - s)^3 and x = s^3 have the parameter
// in closed form, and y = 3s^2 - 2s^3 for both.
TEST(Easing, BezierFallsBackToHalvingWhereTheCurveIsLevel) {
    const auto y = [](double s) { return 3.0 * s * s - 2.0 * s * s * s; };
    for (const double u : {0.001, 0.1, 0.5, 0.9, 0.999}) {
        EXPECT_NEAR(Easing::bezier(1.0, 0.0, 1.0, 1.0, u), y(1.0 - std::cbrt(1.0 - u)), 1e-7)
            << "bezier (1 0 1 1) at " << u;
        EXPECT_NEAR(Easing::bezier(0.0, 0.0, 0.0, 1.0, u), y(std::cbrt(u)), 1e-7)
            << "bezier (0 0 0 1) at " << u;
    }
}

RampCurve named(Curve curve) {
    RampCurve ramp;
    ramp.curve = curve;
    return ramp;
}

RampCurve catmull(std::vector<float> through, double startAt = 0.0) {
    RampCurve ramp;
    ramp.curve = Curve::Catmull;
    ramp.through = std::move(through);
    ramp.startAt = startAt;
    return ramp;
}

TEST(CurveTrack, NamedCurveRunsBetweenItsValuesThenHolds) {
    FloatTrack track;
    ASSERT_TRUE(track.addCurve(1000, 10.0f, 5000, 30.0f, named(Curve::InOutCubic)));
    EXPECT_EQ(track.lastValue(), 30.0f);
    const std::pair<uint32_t, float> samples[] = {{999, 0.0f},   {1000, 10.0f},  {2000, 11.25f},
                                                  {3000, 20.0f}, {4000, 28.75f}, {5000, 30.0f},
                                                  {9000, 30.0f}};
    for (const auto& [timeMs, value] : samples) EXPECT_FLOAT_EQ(track.valueAt(timeMs), value);
}

TEST(CurveTrack, StepHoldsTheFromValueUntilTheEnd) {
    FloatTrack track;
    ASSERT_TRUE(track.addCurve(0, 2.0f, 1000, 7.0f, named(Curve::Step)));
    EXPECT_EQ(track.valueAt(999), 2.0f);
    EXPECT_EQ(track.valueAt(1000), 7.0f);
}

TEST(CurveTrack, CatmullPassesThroughEachValueAtItsStep) {
    FloatTrack track;
    ASSERT_TRUE(track.addCurve(0, 0.0f, 3000, 9.0f, catmull({4.0f, -2.0f})));
    EXPECT_FLOAT_EQ(track.valueAt(0), 0.0f);
    EXPECT_FLOAT_EQ(track.valueAt(1000), 4.0f);
    EXPECT_FLOAT_EQ(track.valueAt(2000), -2.0f);
    EXPECT_FLOAT_EQ(track.valueAt(3000), 9.0f);
    // Steps that do not divide the span fall on whole milliseconds before the share.
    FloatTrack thirds;
    ASSERT_TRUE(thirds.addCurve(0, 0.0f, 1000, 3.0f, catmull({1.0f, 2.0f})));
    EXPECT_FLOAT_EQ(thirds.valueAt(333), 1.0f);
    EXPECT_FLOAT_EQ(thirds.valueAt(666), 2.0f);
    EXPECT_FLOAT_EQ(thirds.valueAt(1000), 3.0f);
}

TEST(CurveTrack, CatmullIsSmoothAcrossItsStepsAndStraightWithoutInnerValues) {
    FloatTrack track;
    ASSERT_TRUE(track.addCurve(0, 0.0f, 2000, 0.0f, catmull({8.0f})));
    // The tangent at the middle value is level: the curve turns there without a corner.
    const float before = track.valueAt(990);
    const float after = track.valueAt(1010);
    EXPECT_NEAR(before, after, 1e-3);
    EXPECT_LT(before, 8.0f);
    FloatTrack straight;
    ASSERT_TRUE(straight.addCurve(0, 0.0f, 1000, 10.0f, catmull({})));
    for (uint32_t t = 0; t <= 1000; t += 125) EXPECT_NEAR(straight.valueAt(t), t / 100.0f, 1e-5);
}

TEST(CurveTrack, RampCutAtShowStartGoesOnFromWhereItHadGot) {
    FloatTrack quad;  // written from -1000 ms to 3000 ms: a quarter lies before 0
    RampCurve cut = named(Curve::InQuad);
    cut.startAt = 0.25;
    ASSERT_TRUE(quad.addCurve(0, 0.0f, 3000, 4.0f, cut));
    EXPECT_FLOAT_EQ(quad.valueAt(0), 0.25f);
    EXPECT_FLOAT_EQ(quad.valueAt(1000), 1.0f);
    EXPECT_FLOAT_EQ(quad.valueAt(3000), 4.0f);
    FloatTrack path;  // steps at -1000, 0, 1000, 2000 and 3000 ms
    ASSERT_TRUE(path.addCurve(0, 0.0f, 3000, 4.0f, catmull({2.0f, 3.0f, 1.0f}, 0.25)));
    EXPECT_FLOAT_EQ(path.valueAt(0), 2.0f);
    EXPECT_FLOAT_EQ(path.valueAt(1000), 3.0f);
    EXPECT_FLOAT_EQ(path.valueAt(2000), 1.0f);
    EXPECT_FLOAT_EQ(path.valueAt(3000), 4.0f);
}

// Written from -1000 to 2000 ms and cut at 0, the last step stands at 1000 ms, though
// its share of what is left is a hair below a half.
TEST(CurveTrack, CatmullStepAfterACutAtShowStartKeepsItsMillisecond) {
    FloatTrack path;
    ASSERT_TRUE(path.addCurve(0, 0.0f, 2000, 9.0f, catmull({1.0f, 5.0f}, 1.0 / 3.0)));
    EXPECT_LT(path.valueAt(999), 5.0f);
    EXPECT_FLOAT_EQ(path.valueAt(1000), 5.0f);
    EXPECT_FLOAT_EQ(path.valueAt(2000), 9.0f);
}

// A repeated ramp shares its polynomial stretches with the one before; each occurrence
// still starts at its from-value and runs its own course.
TEST(CurveTrack, RepeatedInOutRampStartsEachTimeFromItsFromValue) {
    FloatTrack track;
    for (uint32_t start : {0u, 2000u, 4000u}) {
        ASSERT_TRUE(track.addCurve(start, 0.0f, start + 1000, 10.0f, named(Curve::InOutCubic)));
    }
    for (uint32_t start : {0u, 2000u, 4000u}) {
        EXPECT_FLOAT_EQ(track.valueAt(start), 0.0f) << start;
        EXPECT_FLOAT_EQ(track.valueAt(start + 250), 0.625f) << start;
        EXPECT_FLOAT_EQ(track.valueAt(start + 500), 5.0f) << start;
        EXPECT_FLOAT_EQ(track.valueAt(start + 750), 9.375f) << start;
        EXPECT_FLOAT_EQ(track.valueAt(start + 1999), 10.0f) << start;
    }
}

TEST(CurveTrack, CurveBeforeTheLastKeyIsRefusedAndLeavesTheTrack) {
    FloatTrack track;
    ASSERT_TRUE(track.addKey(5000, 1.0f));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(track.addCurve(4000, 0.0f, 6000, 1.0f, catmull({3.0f})));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Script is not in time order\n");
    EXPECT_EQ(track.count(), 2);
}

// A track keeps the polynomial named curves as polynomials of the time, written out for
// each ramp, and the rest by formula: whichever way, a sample is the curve's formula at the
// ramp's progress, and every key holds the value the track samples at its time.
TEST(CurveTrack, EveryNamedCurveSamplesAsItsFormulaOverAnyRamp) {
    const uint32_t spans[] = {1, 2, 3, 41, 1000, 3001, 86400000};
    const std::pair<float, float> values[] = {
        {0.0f, 1.0f}, {10.0f, 30.0f}, {-1000.0f, 0.5f}, {7.0f, 7.0f}, {1e6f, -1e6f}};
    constexpr uint32_t kFromMs = 500;
    for (const CurveCase& c : kCurves) {
        for (uint32_t span : spans) {
            for (const auto& [from, to] : values) {
                FloatTrack track;
                ASSERT_TRUE(track.addCurve(kFromMs, from, kFromMs + span, to, named(c.curve)));
                // Far below any slip of a stretch, which misses by a share of the change;
                // well above the float a sample is rounded to.
                const double tolerance = 4e-6 * (std::fabs(from) + std::fabs(to)) + 1e-6;
                const uint32_t step = span <= 3001 ? 1 : span / 997;
                for (uint32_t into = 0; into <= span; into += step) {
                    const double expected =
                        from + (static_cast<double>(to) - from) *
                                   Easing::ease(c.curve, static_cast<double>(into) / span);
                    ASSERT_NEAR(track.valueAt(kFromMs + into), expected, tolerance)
                        << c.name << " over " << span << " ms from " << from << " to " << to << ", "
                        << into << " ms in";
                }
                for (int32_t k = 0; k < track.count(); ++k) {
                    const FloatKey& key = track.keyAt(k);
                    track.seek(key.time);
                    ASSERT_EQ(track.valueAt(key.time), key.value)
                        << c.name << " over " << span << " ms, key " << k;
                }
            }
        }
    }
}

// What a seek, a split render or a still relies on: the value at a time is the same
// whichever samples came before it.
TEST(CurveTrack, SamplesAreAPureFunctionOfTime) {
    RampCurve bezier;
    bezier.curve = Curve::Bezier;
    const float points[] = {0.3f, -0.4f, 0.6f, 1.5f};
    for (int i = 0; i < 4; ++i) bezier.bezier[i] = points[i];
    FloatTrack forward;
    forward.addCurve(100, 0.0f, 1100, 5.0f, named(Curve::OutElastic));
    forward.addCurve(1100, 5.0f, 1151, 8.0f, named(Curve::InOutBack));
    forward.addRamp(1200, 5.0f, 1700, 2.0f);
    forward.addCurve(1700, 2.0f, 2900, 9.0f, bezier);
    forward.addCurve(3000, 9.0f, 4000, -3.0f, catmull({1.0f, 7.0f, 0.5f}));
    forward.addCurve(4000, -3.0f, 4001, 1.0f, named(Curve::Smoother));
    FloatTrack jumping = forward;
    std::vector<float> values;
    for (uint32_t t = 0; t <= 4100; ++t) values.push_back(forward.valueAt(t));
    std::srand(16);
    for (int i = 0; i < 2000; ++i) {
        const uint32_t t = static_cast<uint32_t>(std::rand() % 4101);
        jumping.seek(t);
        ASSERT_EQ(jumping.valueAt(t), values[t]) << "at " << t << " ms";
    }
}

}  // namespace
