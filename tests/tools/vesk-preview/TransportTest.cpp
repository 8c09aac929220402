// The preview's play state: running, pausing, looping a passage and holding at the end.
#include <gtest/gtest.h>

#include "tools/vesk-preview/Transport.h"

namespace {

TEST(TransportTest, RunsWithRealTimeAndHoldsWhilePaused) {
    Transport transport;
    transport.seek(1000);
    EXPECT_FALSE(transport.advance(40));
    EXPECT_EQ(transport.time(), 1040u);
    transport.togglePause();
    EXPECT_FALSE(transport.advance(500));
    EXPECT_EQ(transport.time(), 1040u);
    transport.seek(200);  // seeking while paused moves the frame but not the clock
    EXPECT_FALSE(transport.advance(500));
    EXPECT_EQ(transport.time(), 200u);
    transport.togglePause();
    transport.advance(10);
    EXPECT_EQ(transport.time(), 210u);
}

TEST(TransportTest, ALoopRepeatsItsPassageAndReportsTheJump) {
    Transport transport;
    transport.seek(2000);
    transport.markLoopStart();
    transport.seek(3000);
    transport.markLoopEnd();
    ASSERT_TRUE(transport.hasLoop());
    transport.seek(2900);
    EXPECT_TRUE(transport.advance(150));  // 3050: 50 ms past the end, so 50 ms into the loop
    EXPECT_EQ(transport.time(), 2050u);
    EXPECT_FALSE(transport.advance(100));
    EXPECT_EQ(transport.time(), 2150u);
    // Beyond the loop (a seek took it there) playback runs on.
    transport.seek(5000);
    EXPECT_FALSE(transport.advance(100));
    EXPECT_EQ(transport.time(), 5100u);
    transport.clearLoop();
    EXPECT_FALSE(transport.hasLoop());
    transport.seek(2900);
    EXPECT_FALSE(transport.advance(200));
    EXPECT_EQ(transport.time(), 3100u);
}

TEST(TransportTest, PlayingOnFromWhereTheLoopEndWasMarkedWraps) {
    Transport transport;
    transport.seek(500);
    transport.markLoopStart();
    transport.seek(1500);
    transport.markLoopEnd();
    EXPECT_TRUE(transport.advance(40));
    EXPECT_EQ(transport.time(), 540u);
}

TEST(TransportTest, LoopEndsMarkedInEitherOrderMakeTheSamePassage) {
    Transport transport;
    transport.seek(3000);
    transport.markLoopEnd();
    EXPECT_FALSE(transport.hasLoop());
    transport.seek(4000);
    transport.markLoopStart();  // after the end: the two swap
    EXPECT_TRUE(transport.hasLoop());
    EXPECT_EQ(transport.loopStart(), 3000u);
    EXPECT_EQ(transport.loopEnd(), 4000u);
    transport.seek(4000);
    transport.markLoopEnd();
    transport.markLoopStart();  // both at one time: no passage to repeat
    EXPECT_FALSE(transport.hasLoop());
}

TEST(TransportTest, PlaybackPausesAtTheShowsEnd) {
    Transport transport;
    transport.setShowEnd(5000);
    transport.seek(4990);
    EXPECT_FALSE(transport.advance(100));
    EXPECT_EQ(transport.time(), 5000u);
    EXPECT_TRUE(transport.isPaused());
    transport.setShowEnd(0);  // a reload without an end lets it run on
    transport.togglePause();
    transport.advance(100);
    EXPECT_EQ(transport.time(), 5100u);
}

}  // namespace
