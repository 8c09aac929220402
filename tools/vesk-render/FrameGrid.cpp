#include "tools/vesk-render/FrameGrid.h"

uint32_t FrameGrid::timeOf(uint64_t frame) const {
    return startMs + static_cast<uint32_t>(frame * 1000 / static_cast<uint64_t>(fps));
}

double FrameGrid::secondsOf(uint64_t frame) const {
    return startMs / 1000.0 + static_cast<double>(frame) / fps;
}

uint64_t FrameGrid::firstFrameFrom(uint32_t timeMs) const {
    // Frame k is at or after t exactly when k * 1000 / fps >= t - start, unrounded.
    const uint64_t sinceStart = timeMs - startMs;
    return (sinceStart * static_cast<uint64_t>(fps) + 999) / 1000;
}

uint64_t FrameGrid::endFrameUpTo(uint32_t timeMs) const {
    // Frame k is at or before t exactly when k * 1000 / fps < t - start + 1, unrounded.
    const uint64_t sinceStart = timeMs - startMs;
    return ((sinceStart + 1) * static_cast<uint64_t>(fps) - 1) / 1000 + 1;
}
