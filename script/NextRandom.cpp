/*
 * Draws pseudo-random numbers from one shared generator, whose state can be read, restarted or
 * restored.
 */
#include "script/NextRandom.h"

namespace {

RandomSequence& sharedSequence() {
    static RandomSequence sequence;
    return sequence;
}

}  // namespace

int RandomSequence::next() {
    // From state 1 the state becomes 2745024, and the draw is 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

int nextRandom() {
    return sharedSequence().next();
}

uint32_t nextRandomState() {
    return sharedSequence().currentState();
}

void restartRandom() {
    sharedSequence() = RandomSequence();
}

void restoreRandom(uint32_t state) {
    sharedSequence() = RandomSequence(state);
}
