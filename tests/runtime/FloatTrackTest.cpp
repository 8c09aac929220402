/*
 * Checks how a FloatTrack stores keys and ramps and what it samples from them. A test builds a
 * track with addKey and addRamp in time order, then reads it with valueAt at non-decreasing times,
 * since each read moves a cursor kept in the track. A refused call has to return false, print one
 * message and leave the keys as they were. A new track already counts one key, so the expected
 * counts are one above the keys added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "runtime/FloatTrack.h"

namespace {

using Samples = std::vector<std::pair<uint32_t, float>>;

// Samples at non-decreasing times, as the frames do.
void expectSamples(FloatTrack& track, const Samples& samples) {
    // The cursor carries over from one sample to the next, so a list out of order would read the
    // last key's value instead.
    for (const auto& [timeMs, value] : samples) {
        EXPECT_FLOAT_EQ(track.valueAt(timeMs), value) << "at " << timeMs << " ms";
    }
}

// Returns what the action printed and hands its own return value out through result. The action is
// a plain function pointer, so the lambdas passed here cannot capture anything and get the track
// as their argument.
std::string stderrOf(bool (*action)(FloatTrack&), FloatTrack& track, bool& result) {
    testing::internal::CaptureStderr();
    result = action(track);
    return testing::internal::GetCapturedStderr();
}

TEST(FloatTrack, NewTrackSamplesZeroEverywhere) {
    FloatTrack track;
    EXPECT_EQ(track.count(), 1);
    expectSamples(track, {{0, 0.0f}, {1000, 0.0f}, {4000000000u, 0.0f}});
}

// A line drawn from 0 to 5 would read 4.995 at 999 ms; a plain key still reads 0 there.
TEST(FloatTrack, PlainKeysHoldTheirValueWithoutInterpolation) {
    FloatTrack track;
    ASSERT_TRUE(track.addKey(1000, 5.0f));
    expectSamples(track, {{0, 0.0f}, {999, 0.0f}, {1000, 5.0f}, {5000, 5.0f}});
}

// The slope is 10 / 1000 ms = 0.01 per ms, so 600 ms reads 500 x 0.01 = 5 and 1099 ms reads 9.99.
TEST(FloatTrack, RampInterpolatesThenHoldsTheToValue) {
    FloatTrack track;
    ASSERT_TRUE(track.addRamp(100, 0.0f, 1100, 10.0f));
    EXPECT_EQ(track.lastTime(), 1100u);
    EXPECT_EQ(track.lastValue(), 10.0f);
    expectSamples(
        track,
        {{99, 0.0f}, {100, 0.0f}, {600, 5.0f}, {1099, 9.99f}, {1100, 10.0f}, {900000, 10.0f}});
}

// The ramp falls 10 in 2000 ms, so 3000 ms reads 8 - 5 = 3. The key's 3 holds up to 1999 ms and
// then jumps to the ramp's 8.
TEST(FloatTrack, DescendingRampAndRampAfterKeys) {
    FloatTrack track;
    ASSERT_TRUE(track.addKey(0, 3.0f));
    ASSERT_TRUE(track.addRamp(2000, 8.0f, 4000, -2.0f));
    ASSERT_TRUE(track.addKey(5000, 1.0f));
    expectSamples(track, {{0, 3.0f},
                          {1999, 3.0f},
                          {2000, 8.0f},
                          {3000, 3.0f},
                          {4000, -2.0f},
                          {4999, -2.0f},
                          {5000, 1.0f}});
}

TEST(FloatTrack, KeyAddedLastAtATimeDecides) {
    FloatTrack track;
    ASSERT_TRUE(track.addKey(500, 1.0f));
    ASSERT_TRUE(track.addKey(500, 2.0f));
    expectSamples(track, {{499, 0.0f}, {500, 2.0f}, {501, 2.0f}});
}

// A span of 0 ms leaves nothing to interpolate over: 300 ms reads the to-value 4, not the
// from-value 1.
TEST(FloatTrack, RampWithEqualTimesJumps) {
    FloatTrack track;
    ASSERT_TRUE(track.addRamp(300, 1.0f, 300, 4.0f));
    expectSamples(track, {{299, 0.0f}, {300, 4.0f}, {1000, 4.0f}});
}

TEST(FloatTrack, KeyEarlierThanTheLastIsRefusedAndChangesNothing) {
    FloatTrack track;
    ASSERT_TRUE(track.addKey(800, 1.0f));
    ASSERT_TRUE(track.addKey(800, 2.0f));  // equal times are in order
    // Starts as true so that the false expected below can only come from the refused call.
    bool result = true;
    const std::string printed =
        stderrOf([](FloatTrack& t) { return t.addKey(500, 9.0f); }, track, result);
    EXPECT_FALSE(result);
    EXPECT_EQ(printed, "Script is not in time order\n");
    EXPECT_EQ(track.count(), 3);
    EXPECT_EQ(track.lastTime(), 800u);
    EXPECT_EQ(track.lastValue(), 2.0f);
    expectSamples(track, {{500, 0.0f}, {800, 2.0f}});
}

// The ramp's end at 900 would be in order by itself. A count still at 2 shows that a refused start
// keeps the end out too.
TEST(FloatTrack, RefusedRampPrintsTheMessageOnceAndChangesNothing) {
    FloatTrack track;
    ASSERT_TRUE(track.addKey(800, 1.0f));
    bool result = true;
    const std::string printed =
        stderrOf([](FloatTrack& t) { return t.addRamp(500, 0.0f, 900, 1.0f); }, track, result);
    EXPECT_FALSE(result);
    EXPECT_EQ(printed, "Script is not in time order\n");
    EXPECT_EQ(track.count(), 2);
}

// Every field of every key, and what the track remembers of its last key.
void expectSameTrack(const FloatTrack& track, const FloatTrack& before, const char* what) {
    // Stops here on a different count, because the loop indexes both tracks up to the count of the
    // first.
    ASSERT_EQ(track.count(), before.count()) << what;
    for (int32_t i = 0; i < track.count(); ++i) {
        const FloatKey& key = track.keyAt(i);
        const FloatKey& old = before.keyAt(i);
        EXPECT_EQ(key.time, old.time) << what << ", key " << i;
        EXPECT_EQ(key.value, old.value) << what << ", key " << i;
        EXPECT_EQ(key.kind, old.kind) << what << ", key " << i;
        EXPECT_EQ(key.slope, old.slope) << what << ", key " << i;
    }
    EXPECT_EQ(track.lastTime(), before.lastTime()) << what;
    EXPECT_EQ(track.lastValue(), before.lastValue()) << what;
}

// The order test compares with the last key's time, the end of a ramp included: the
// smallest step back is refused, and so is a key that falls inside the last ramp.
TEST(FloatTrack, KeysBeforeTheLastTimeAreRefusedToTheMillisecond) {
    const char* const kOnce = "Script is not in time order\n";
    struct OrderCase {
        const char* what;
        bool (*build)(FloatTrack&);
        bool (*refused)(FloatTrack&);
        const char* printed;
    };
    const OrderCase cases[] = {
        {"key 1 ms before a key", [](FloatTrack& t) { return t.addKey(800, 1.0f); },
         [](FloatTrack& t) { return t.addKey(799, 2.0f); }, kOnce},
        {"ramp 1 ms before a key", [](FloatTrack& t) { return t.addKey(800, 1.0f); },
         [](FloatTrack& t) { return t.addRamp(799, 2.0f, 900, 3.0f); }, kOnce},
        {"key inside a ramp", [](FloatTrack& t) { return t.addRamp(100, 0.0f, 1100, 10.0f); },
         [](FloatTrack& t) { return t.addKey(500, 7.0f); }, kOnce},
        {"key 1 ms before a ramp's end",
         [](FloatTrack& t) { return t.addRamp(100, 0.0f, 1100, 10.0f); },
         [](FloatTrack& t) { return t.addKey(1099, 7.0f); }, kOnce},
        {"ramp starting inside a ramp",
         [](FloatTrack& t) { return t.addRamp(100, 0.0f, 1100, 10.0f); },
         [](FloatTrack& t) { return t.addRamp(500, 7.0f, 2000, 8.0f); }, kOnce},
    };
    for (const OrderCase& c : cases) {
        FloatTrack track;
        ASSERT_TRUE(c.build(track)) << c.what;
        // A copy taken before the refused call, to compare every key with afterwards.
        const FloatTrack before = track;
        bool result = true;
        const std::string printed = stderrOf(c.refused, track, result);
        EXPECT_FALSE(result) << c.what;
        EXPECT_EQ(printed, c.printed) << c.what;
        expectSameTrack(track, before, c.what);
    }
}

TEST(FloatTrack, AnyTimeIsInOrderWhileTheLastKeyIsAtZero) {
    FloatTrack track;
    ASSERT_TRUE(track.addKey(0, 1.0f));
    ASSERT_TRUE(track.addKey(0, 2.0f));
    ASSERT_TRUE(track.addKey(10, 3.0f));
    EXPECT_EQ(track.count(), 4);
}

TEST(FloatTrack, SampleBeforeTheCursorGivesTheLastValueFromThenOn) {
    FloatTrack track;
    ASSERT_TRUE(track.addKey(100, 1.0f));
    ASSERT_TRUE(track.addKey(200, 2.0f));
    EXPECT_EQ(track.valueAt(150), 1.0f);
    // Going back is outside the contract: the cursor runs on to the last key.
    EXPECT_EQ(track.valueAt(50), 2.0f);
    EXPECT_EQ(track.valueAt(150), 2.0f);
}

// As a signed 32-bit number 4000000000 would be negative and turn the slope round. The slope is
// 4000 / 4000000000 = 0.000001 per ms, which gives 0.001 at 1000 ms.
TEST(FloatTrack, RampLongerThanTwoToThe31MillisecondsKeepsItsDirection) {
    FloatTrack track;
    ASSERT_TRUE(track.addRamp(0, 0.0f, 4000000000u, 4000.0f));
    EXPECT_FLOAT_EQ(track.valueAt(1000), 0.001f);
    EXPECT_FLOAT_EQ(track.valueAt(3000000000u), 3000.0f);
}

TEST(FloatTrack, RampWhoseEndIsBeforeItsStartHasANegativeSpan) {
    FloatTrack track;
    ASSERT_TRUE(track.addRamp(2000, 0.0f, 1000, 10.0f));
    // Key 1 is the ramp's start, after the key every track begins with. Its slope is 10 / (1000 -
    // 2000) = -0.01; an unsigned difference would wrap to a huge positive span.
    EXPECT_FLOAT_EQ(track.keyAt(1).slope, -0.01f);
    // The ramp's own segment is empty: the value jumps to the to-value.
    EXPECT_EQ(track.valueAt(1500), 0.0f);
    EXPECT_EQ(track.valueAt(2500), 10.0f);
}

TEST(FloatTrack, RampBetweenHugeValuesNeverSamplesNaN) {
    FloatTrack track;
    // The difference, 6e38, is beyond the largest float, about 3.4e38. Computed in float it
    // becomes infinity, and infinity times the 0 ms elapsed at the ramp's start would be NaN.
    ASSERT_TRUE(track.addRamp(100, -3.0e38f, 200, 3.0e38f));
    for (uint32_t t : {0u, 100u, 150u, 199u, 200u, 300u}) {
        EXPECT_FALSE(std::isnan(track.valueAt(t))) << "at " << t;
    }
    FloatTrack infinite;
    // Here the difference itself, infinity minus infinity, is NaN. Only NaN is ruled out; an
    // infinite sample passes.
    ASSERT_TRUE(infinite.addRamp(100, INFINITY, 200, INFINITY));
    for (uint32_t t : {100u, 150u, 200u}) {
        EXPECT_FALSE(std::isnan(infinite.valueAt(t))) << "at " << t;
    }
}

}  // namespace
