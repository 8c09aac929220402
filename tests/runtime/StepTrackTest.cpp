/*
 * Checks that a StepTrack holds each integer value from its key until the next, without blending.
 * Keys go in by non-decreasing time and valueAt reads them through a cursor that expects
 * non-decreasing times as well. A key out of order is refused with a message.
 */
#include <gtest/gtest.h>

#include "runtime/StepTrack.h"

namespace {

TEST(StepTrack, NewTrackSamplesZeroEverywhere) {
    StepTrack track;
    EXPECT_EQ(track.count(), 1);
    EXPECT_EQ(track.valueAt(0), 0);
    EXPECT_EQ(track.valueAt(4000000000u), 0);
}

TEST(StepTrack, ValueHoldsFromItsKeyToTheNext) {
    StepTrack track;
    ASSERT_TRUE(track.addKey(1000, 1));
    ASSERT_TRUE(track.addKey(3000, 0));
    ASSERT_TRUE(track.addKey(3000, 1));  // added last at a time: decides
    const std::pair<uint32_t, int32_t> samples[] = {{0, 0},    {999, 0},  {1000, 1},
                                                    {2999, 1}, {3000, 1}, {100000, 1}};
    // The single 3000 ms sample covers both keys there: it would read 0 if the first one decided.
    for (const auto& [timeMs, value] : samples) {
        EXPECT_EQ(track.valueAt(timeMs), value) << "at " << timeMs;
    }
}

TEST(StepTrack, KeyEarlierThanTheLastIsRefusedAndChangesNothing) {
    for (const uint32_t earlier : {500u, 799u}) {  // 799: the smallest step back
        StepTrack track;
        ASSERT_TRUE(track.addKey(800, 1));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(track.addKey(earlier, 0)) << earlier;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Script is not in time order\n");
        EXPECT_EQ(track.count(), 2) << earlier;
        EXPECT_EQ(track.lastTime(), 800u) << earlier;
        EXPECT_EQ(track.valueAt(900), 1) << earlier;
    }
}

TEST(StepTrack, SampleBeforeTheCursorGivesTheLastValueFromThenOn) {
    StepTrack track;
    ASSERT_TRUE(track.addKey(100, 1));
    ASSERT_TRUE(track.addKey(200, 2));
    EXPECT_EQ(track.valueAt(150), 1);
    EXPECT_EQ(track.valueAt(50), 2);
    // This time read 1 before the step back; now the cursor stays on the last key.
    EXPECT_EQ(track.valueAt(150), 2);
}

}  // namespace
