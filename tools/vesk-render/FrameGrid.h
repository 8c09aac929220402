#pragma once

#include <cstdint>

// The show times frames are drawn at: frame k at startMs + k * 1000 / fps (rounded down),
// counted from the show's start. Every render of a show at one frame rate uses this one
// grid, whatever range it writes, so frames rendered apart are the same frames.
class FrameGrid {
public:
    FrameGrid(uint32_t startMs, int32_t fps) : startMs(startMs), fps(fps) {}

    uint32_t timeOf(uint64_t frame) const;
    // Seconds from the show's time zero to frame k, exact rather than rounded to a
    // millisecond: where that frame's sound begins.
    double secondsOf(uint64_t frame) const;
    // The first frame at or after timeMs (which must not be before the start).
    uint64_t firstFrameFrom(uint32_t timeMs) const;
    // One past the last frame at or before timeMs (which must not be before the start).
    uint64_t endFrameUpTo(uint32_t timeMs) const;
    int32_t framesPerSecond() const { return fps; }

private:
    uint32_t startMs;
    int32_t fps;  // 1..1000
};
