// A track sought to any time, forwards or back, samples exactly as a fresh track that
// walked there from the start.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "runtime/FloatTrack.h"
#include "runtime/StepTrack.h"

namespace {

// Keys, ramps and jumps (two keys at one time), with times that repeat.
FloatTrack busyFloatTrack() {
    FloatTrack track;
    track.addKey(0, 1.0f);
    track.addRamp(100, 0.0f, 1100, 10.0f);
    track.addKey(1100, -4.0f);  // a jump at the ramp's end
    track.addKey(1500, 2.0f);
    track.addRamp(2000, 2.0f, 2000, 7.0f);  // an empty ramp
    track.addRamp(3000, 7.0f, 5000, -3.0f);
    track.addKey(9000, 0.5f);
    return track;
}

StepTrack busyStepTrack() {
    StepTrack track;
    for (uint32_t t : {100u, 100u, 400u, 1100u, 1500u, 1500u, 9000u}) track.addKey(t, int(t % 7));
    return track;
}

std::vector<uint32_t> probeTimes() {
    std::vector<uint32_t> times = {0,    99,   100,  101,  600,  1099, 1100,
                                   1101, 1499, 1500, 1999, 2000, 2001, 2999,
                                   3000, 4000, 5000, 8999, 9000, 9001, UINT32_MAX};
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) times.push_back(random() % 10000);
    return times;
}

TEST(TrackSeekTest, FloatTrackSoughtAnywhereSamplesAsAFreshOne) {
    FloatTrack sought = busyFloatTrack();
    for (const uint32_t t : probeTimes()) {
        FloatTrack fresh = busyFloatTrack();
        sought.seek(t);
        ASSERT_EQ(sought.valueAt(t), fresh.valueAt(t)) << "at " << t;
        // Sampling goes on forward from there as usual.
        ASSERT_EQ(sought.valueAt(t + 50), fresh.valueAt(t + 50)) << "at " << t + 50;
    }
}

TEST(TrackSeekTest, StepTrackSoughtAnywhereSamplesAsAFreshOne) {
    StepTrack sought = busyStepTrack();
    for (const uint32_t t : probeTimes()) {
        StepTrack fresh = busyStepTrack();
        sought.seek(t);
        ASSERT_EQ(sought.valueAt(t), fresh.valueAt(t)) << "at " << t;
        ASSERT_EQ(sought.valueAt(t + 50), fresh.valueAt(t + 50)) << "at " << t + 50;
    }
}

// Tracks of every length, from one key to many, sought together and one by one.
TEST(TrackSeekTest, SeekingAListTogetherLandsWhereEachSeekLands) {
    std::vector<FloatTrack> floats;
    std::vector<StepTrack> steps;
    for (int keys = 0; keys < 40; ++keys) {
        FloatTrack track;
        StepTrack step;
        for (int k = 0; k < keys * keys; ++k) {
            track.addRamp(uint32_t(k * 37), float(k), uint32_t(k * 37 + 20), float(-k));
            step.addKey(uint32_t(k * 41), k % 3);
        }
        floats.push_back(track);
        steps.push_back(step);
    }
    std::vector<FloatTrack> floatsAlone = floats;
    std::vector<StepTrack> stepsAlone = steps;
    for (const uint32_t t : probeTimes()) {
        FloatTrack::seekAll(floats, t * 7);
        StepTrack::seekAll(steps, t * 7);
        for (size_t i = 0; i < floats.size(); ++i) {
            floatsAlone[i].seek(t * 7);
            stepsAlone[i].seek(t * 7);
            ASSERT_EQ(floats[i].valueAt(t * 7), floatsAlone[i].valueAt(t * 7)) << i << " " << t;
            ASSERT_EQ(steps[i].valueAt(t * 7), stepsAlone[i].valueAt(t * 7)) << i << " " << t;
        }
    }
}

TEST(TrackSeekTest, WithoutASeekAnEarlierSampleStaysForwardOnly) {
    FloatTrack track = busyFloatTrack();
    EXPECT_EQ(track.valueAt(9500), 0.5f);
    EXPECT_EQ(track.valueAt(1600), 0.5f);  // the cursor does not go back by itself
    track.seek(1600);
    EXPECT_EQ(track.valueAt(1600), 2.0f);
}

}  // namespace
