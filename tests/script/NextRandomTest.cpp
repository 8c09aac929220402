/*
 * Pins the number sequence that rand forms draw from, and checks that the shared generator follows
 * it and can be saved, restarted and restored through its state. Expected values come from a
 * separate sequence started at the shared state.
 */
#include <gtest/gtest.h>

#include "script/NextRandom.h"

TEST(NextRandom, SequenceFromStateOneStartsWithTheKnownValues) {
    RandomSequence sequence;
    EXPECT_EQ(sequence.next(), 41);
    EXPECT_EQ(sequence.next(), 18467);
    EXPECT_EQ(sequence.next(), 6334);
    EXPECT_EQ(sequence.next(), 26500);
    EXPECT_EQ(sequence.next(), 19169);
}

TEST(NextRandom, SharedGeneratorFollowsTheSameSequenceAndIsNeverReseeded) {
    RandomSequence expected(nextRandomState());
    for (int i = 0; i < 1000; ++i) {
        const int drawn = nextRandom();
        ASSERT_EQ(drawn, expected.next());
        ASSERT_GE(drawn, 0);
        ASSERT_LE(drawn, 32767);
    }
}

TEST(NextRandom, RestoringAStateDrawsAgainWhatWasDrawnFromIt) {
    nextRandom();
    const uint32_t state = nextRandomState();
    // Braced initialisers are evaluated from left to right, so the array holds the draws in order.
    const int first[3] = {nextRandom(), nextRandom(), nextRandom()};
    restartRandom();
    EXPECT_EQ(nextRandomState(), 1u);
    restoreRandom(state);
    for (const int drawn : first) EXPECT_EQ(nextRandom(), drawn);
}
