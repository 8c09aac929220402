#pragma once

#include <cstdint>

// A linear congruential sequence: state = state * 214013 + 2531011 (mod 2^32), drawing
// bits 16..30. The program has exactly one, behind nextRandom(); it starts from state 1
// and is never reseeded, so every run of a show draws the same values.
class RandomSequence {
public:
    explicit RandomSequence(uint32_t state = 1) : state(state) {}
    int next();  // 0..32767
    uint32_t currentState() const { return state; }

private:
    uint32_t state;
};

// The one generator of the whole engine: the script's "rand" values while the script is
// read, and the layer's noise during the show.
int nextRandom();
// The shared generator's state, for predicting its next draws.
uint32_t nextRandomState();
// Puts the shared generator back to its first state. The engine never does: a run reads
// its script once. A preview that reads a show again must draw the same "rand" values as
// a fresh run does.
void restartRandom();
// Puts the shared generator back to a state nextRandomState() gave: a preview that goes
// back in time draws from there what a fresh run draws.
void restoreRandom(uint32_t state);
