#include "runtime/StepTrack.h"

#include <gtest/gtest.h>

TEST(StepTrack, NewTrackSamplesZeroEverywhere) {
    StepTrack track;
    EXPECT_EQ(track.valueAt(0), 0);
    EXPECT_EQ(track.valueAt(4000000000u), 0);
}
