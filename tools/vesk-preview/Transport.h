#pragma once

#include <cstdint>

// Where the preview is in show time and how it moves: playing or paused, an optional
// passage that repeats, and the show's range, from its start time to its end time, which
// no step leaves and at whose end playback holds. Pure bookkeeping; the preview turns
// every jump it reports into a seek of the show and the soundtrack.
class Transport {
public:
    // A new show (or a reloaded one) with its start and end times (end 0: no end). The
    // time stays where it is, so a reload goes on at the same show time, unless it lies
    // outside the new range: it is then brought to the nearer end of it, and the result is
    // true, a jump. A start after the end leaves the start alone to show, as the engine
    // shows its one frame there.
    bool setShowRange(uint32_t startMs, uint32_t endMs);
    uint32_t time() const { return nowMs; }
    bool isPaused() const { return paused; }
    // The last time playback reaches: the end, or the start where the end lies before it;
    // UINT32_MAX without an end.
    uint32_t lastTime() const;
    // timeMs brought within the show's range.
    uint32_t withinShow(uint32_t timeMs) const;

    // Moves on by elapsedMs of real time unless paused. Reaching the loop's end (also from
    // exactly there, where "]" was just pressed) playback wraps to its start; at the show's end it
    // pauses there. True when the time jumped rather than ran on, so the soundtrack must be moved.
    bool advance(uint32_t elapsedMs);
    // To timeMs, or the nearer end of the show's range when it lies outside.
    void seek(uint32_t timeMs);
    // Play at the show's end would hold there at once: it stays paused.
    void togglePause();

    // "[" and "]": the loop's ends at the current time, in either order; both set and
    // apart make the passage repeat. A mark at the very time of the other end would make
    // a passage of no length: it is refused (false) and the loop stays as it was.
    bool markLoopStart();
    bool markLoopEnd();
    void clearLoop();
    bool hasLoop() const { return loopStartSet && loopEndSet && loopStartMs < loopEndMs; }
    bool isLoopStartSet() const { return loopStartSet; }
    bool isLoopEndSet() const { return loopEndSet; }
    uint32_t loopStart() const { return loopStartMs; }
    uint32_t loopEnd() const { return loopEndMs; }

private:
    uint32_t nowMs = 0;
    uint32_t showStartMs = 0;
    uint32_t showEndMs = 0;
    bool paused = false;
    bool loopStartSet = false;
    bool loopEndSet = false;
    uint32_t loopStartMs = 0;
    uint32_t loopEndMs = 0;
};
