#include "runtime/FloatTrack.h"

#include <gtest/gtest.h>

TEST(FloatTrack, NewTrackSamplesZeroEverywhere) {
    FloatTrack track;
    EXPECT_EQ(track.valueAt(0), 0.0f);
    EXPECT_EQ(track.valueAt(4000000000u), 0.0f);
}
