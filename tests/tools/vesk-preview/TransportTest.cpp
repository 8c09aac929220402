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
}

// A loop of no length would show its two ends and never repeat: the mark that would make
// it is refused, whichever end comes second, and the loop stays as it was.
TEST(TransportTest, ALoopOfNoLengthIsRefused) {
    Transport transport;
    transport.seek(3000);
    EXPECT_TRUE(transport.markLoopStart());
    EXPECT_FALSE(transport.markLoopEnd());
    EXPECT_FALSE(transport.isLoopEndSet());
    transport.seek(4000);
    EXPECT_TRUE(transport.markLoopEnd());
    EXPECT_FALSE(transport.markLoopStart());  // at the end's time
    EXPECT_EQ(transport.loopStart(), 3000u);
    EXPECT_EQ(transport.loopEnd(), 4000u);
    EXPECT_TRUE(transport.hasLoop());
}

// A step of real time that ends exactly on the loop's end is at the loop's end: it wraps.
TEST(TransportTest, AStepLandingExactlyOnTheLoopsEndWraps) {
    Transport transport;
    transport.seek(2000);
    transport.markLoopStart();
    transport.seek(3000);
    transport.markLoopEnd();
    transport.seek(2900);
    EXPECT_TRUE(transport.advance(100));
    EXPECT_EQ(transport.time(), 2000u);
}

// Every step stays within the show, from its start time to its end time: seeks, play and
// play again at the end.
TEST(TransportTest, NoStepLeavesTheShowsRange) {
    Transport transport;
    EXPECT_TRUE(transport.setShowRange(1000, 8000));  // time 0 lies before the start
    EXPECT_EQ(transport.time(), 1000u);
    transport.seek(9000);
    EXPECT_EQ(transport.time(), 8000u);
    transport.seek(500);
    EXPECT_EQ(transport.time(), 1000u);
    transport.seek(7990);
    EXPECT_FALSE(transport.advance(100));
    EXPECT_EQ(transport.time(), 8000u);
    EXPECT_TRUE(transport.isPaused());
    transport.togglePause();  // play at the end: nothing left to play
    EXPECT_TRUE(transport.isPaused());
    EXPECT_FALSE(transport.advance(100));
    EXPECT_EQ(transport.time(), 8000u);
    // A reload with an earlier end brings the time back within it; a later one leaves it.
    EXPECT_TRUE(transport.setShowRange(1000, 6000));
    EXPECT_EQ(transport.time(), 6000u);
    EXPECT_FALSE(transport.setShowRange(0, 0));
    EXPECT_EQ(transport.time(), 6000u);
    transport.togglePause();
    transport.advance(100);
    EXPECT_EQ(transport.time(), 6100u);
}

// A start after the end: the engine shows the one frame at the start and ends; here the
// start is all there is to show.
TEST(TransportTest, AStartAfterTheEndHoldsAtTheStart) {
    Transport transport;
    transport.setShowRange(5000, 3000);
    EXPECT_EQ(transport.time(), 5000u);
    EXPECT_EQ(transport.lastTime(), 5000u);
    transport.seek(4000);
    EXPECT_EQ(transport.time(), 5000u);
    transport.seek(6000);
    EXPECT_EQ(transport.time(), 5000u);
    EXPECT_FALSE(transport.advance(40));
    EXPECT_EQ(transport.time(), 5000u);
    EXPECT_TRUE(transport.isPaused());
}

TEST(TransportTest, PlaybackPausesAtTheShowsEnd) {
    Transport transport;
    transport.setShowRange(0, 5000);
    transport.seek(4990);
    EXPECT_FALSE(transport.advance(100));
    EXPECT_EQ(transport.time(), 5000u);
    EXPECT_TRUE(transport.isPaused());
    transport.setShowRange(0, 0);  // a reload without an end lets it run on
    transport.togglePause();
    transport.advance(100);
    EXPECT_EQ(transport.time(), 5100u);
}

}  // namespace
