#pragma once

#include <cstdint>

// Where the preview is in show time and how it moves: playing or paused, an optional
// passage that repeats, and a show end at which playback holds. Pure bookkeeping; the
// preview turns every jump it reports into a seek of the show and the soundtrack.
class Transport {
public:
    // A new show (or a reloaded one) with its end time, 0 for none; the time stays where
    // it is, so a reload goes on at the same show time.
    void setShowEnd(uint32_t endMs) { showEndMs = endMs; }
    uint32_t time() const { return nowMs; }
    bool isPaused() const { return paused; }

    // Moves on by elapsedMs of real time unless paused. Reaching the loop's end (also from
    // exactly there, where "]" was just pressed) playback wraps to its start; at the show's end it
    // pauses there. True when the time jumped rather than ran on, so the soundtrack must be moved.
    bool advance(uint32_t elapsedMs);
    void seek(uint32_t timeMs);
    void togglePause() { paused = !paused; }

    // "[" and "]": the loop's ends at the current time, in either order; both set and
    // apart make the passage repeat.
    void markLoopStart();
    void markLoopEnd();
    void clearLoop();
    bool hasLoop() const { return loopStartSet && loopEndSet && loopStartMs < loopEndMs; }
    bool isLoopStartSet() const { return loopStartSet; }
    bool isLoopEndSet() const { return loopEndSet; }
    uint32_t loopStart() const { return loopStartMs; }
    uint32_t loopEnd() const { return loopEndMs; }

private:
    uint32_t nowMs = 0;
    uint32_t showEndMs = 0;
    bool paused = false;
    bool loopStartSet = false;
    bool loopEndSet = false;
    uint32_t loopStartMs = 0;
    uint32_t loopEndMs = 0;
};
