#pragma once

#include <cstdint>

// The beats and bars of a show's tempo as points of show time, for stepping and for
// showing where playback is. Beat n lies where the script's "#0.n" lies, so a step lands
// exactly on the times the script writer types.
class BeatGrid {
public:
    // tempo in beats per minute; a tempo of 0 or less (or not a number) has no beats, and
    // the grid then steps by whole seconds, four to a bar.
    BeatGrid(float tempo, int32_t beatsPerBar);

    uint32_t beatMs() const;  // length of one beat, rounded down; at least 1
    // The first point of the grid (every beat, or every bar) after timeMs, or the last
    // one before it; the show's range of 32-bit times bounds both.
    uint32_t nextBeat(uint32_t timeMs) const { return next(timeMs, 1); }
    uint32_t previousBeat(uint32_t timeMs) const { return previous(timeMs, 1); }
    uint32_t nextBar(uint32_t timeMs) const { return next(timeMs, beatsPerBar); }
    uint32_t previousBar(uint32_t timeMs) const { return previous(timeMs, beatsPerBar); }
    // The number of whole beats before timeMs: beat n covers [time of n, time of n + 1).
    int64_t beatAt(uint32_t timeMs) const;
    int32_t barLength() const { return beatsPerBar; }

private:
    int64_t timeOfBeat(int64_t beat) const;
    uint32_t next(uint32_t timeMs, int32_t stepBeats) const;
    uint32_t previous(uint32_t timeMs, int32_t stepBeats) const;

    double msPerBeat;  // as the script's time notation computes it
    int32_t beatsPerBar;
};
