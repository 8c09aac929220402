#pragma once

#include <cstdint>

// The show times of a rendered sequence: frame k is at fromMs + k * 1000 / fps
// (rounded down), for every such time not after toMs.
struct FrameRange {
    uint32_t fromMs = 0;
    uint32_t toMs = 0;
    int32_t fps = 60;

    uint64_t frameCount() const {
        if (toMs < fromMs) return 0;
        return static_cast<uint64_t>(toMs - fromMs) * static_cast<uint64_t>(fps) / 1000 + 1;
    }
    uint32_t timeOf(uint64_t frame) const {
        return fromMs + static_cast<uint32_t>(frame * 1000 / static_cast<uint64_t>(fps));
    }
};
