// A track that follows a level of the music: its keys, and its values before, during
// and after, in order and after a jump back.
#include <gtest/gtest.h>

#include <memory>

#include "runtime/FloatTrack.h"
#include "runtime/MusicLevels.h"

namespace {

// Bass rises by 0.1 every step of 10 ms: 0 at 0 ms, 0.5 at 50 ms, 1 at 100 ms, and stays.
MusicLevels risingBass() {
    auto analysis = std::make_shared<MusicAnalysis>();
    analysis->stepCount = 200;
    for (auto& band : analysis->levels) band.assign(200, 0.0f);
    for (int32_t i = 0; i < 200; ++i) {
        analysis->levels[static_cast<int32_t>(MusicBand::Bass)][i] = std::min(1.0f, i / 10.0f);
    }
    analysis->spectrum.assign(200 * MusicAnalysis::kSpectrumBins, 0);
    MusicLevels levels;
    levels.assign(analysis);
    return levels;
}

}  // namespace

TEST(FollowTrackTest, KeysHoldTheValueAtSilenceThenWhatTheTrackHeldBefore) {
    const MusicLevels levels = risingBass();
    FloatTrack track;
    ASSERT_TRUE(track.addKey(0, 7.0f));
    ASSERT_TRUE(track.addFollow(20, 1500, 100.0f, 140.0f, MusicBand::Bass, levels, 7.0f));
    ASSERT_EQ(track.count(), 4);
    EXPECT_EQ(track.keyAt(2).time, 20u);
    EXPECT_EQ(track.keyAt(2).value, 100.0f);
    EXPECT_EQ(track.keyAt(3).time, 1500u);
    EXPECT_EQ(track.keyAt(3).value, 7.0f);
    EXPECT_EQ(track.lastTime(), 1500u);
    EXPECT_EQ(track.lastValue(), 7.0f);
}

TEST(FollowTrackTest, ValuesFollowTheLevelOnlyWhileTheLineSaysSo) {
    const MusicLevels levels = risingBass();
    FloatTrack track;
    ASSERT_TRUE(track.addKey(0, 7.0f));
    ASSERT_TRUE(track.addFollow(20, 1500, 100.0f, 140.0f, MusicBand::Bass, levels, 7.0f));
    ASSERT_TRUE(track.addRamp(2000, 0.0f, 3000, 10.0f));
    const struct {
        uint32_t timeMs;
        float value;
    } kSamples[] = {{19, 7.0f},    {20, 108.0f},  {55, 122.0f}, {100, 140.0f},
                    {1499, 140.0f}, {1500, 7.0f}, {1999, 7.0f}, {2500, 5.0f}};
    for (const auto& sample : kSamples) {
        EXPECT_FLOAT_EQ(track.valueAt(sample.timeMs), sample.value) << sample.timeMs;
    }
    // Back to the middle of the line by a seek: the same value as in order.
    track.seek(55);
    EXPECT_FLOAT_EQ(track.valueAt(55), 122.0f);
}

TEST(FollowTrackTest, AFollowBeforeTheLastKeyIsRefused) {
    const MusicLevels levels = risingBass();
    FloatTrack track;
    ASSERT_TRUE(track.addKey(500, 1.0f));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(track.addFollow(100, 900, 0.0f, 1.0f, MusicBand::Bass, levels, 1.0f));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Script is not in time order\n");
    EXPECT_EQ(track.count(), 2);
}
