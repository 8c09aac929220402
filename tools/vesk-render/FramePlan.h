#pragma once

#include <cstdint>

#include "tools/vesk-render/FrameGrid.h"
#include "tools/vesk-render/RenderOptions.h"

// Which frames of the show's grid a render draws and which of them it writes: every
// frame from the show's start is drawn, and frames firstFrame up to (not including)
// endFrame are written.
struct FramePlan {
    FrameGrid grid{0, RenderOptions::kDefaultFps};
    uint64_t firstFrame = 0;
    uint64_t endFrame = 0;
    // The frames before firstFrame drawn whole, as they look, rather than only for what
    // they leave to later frames: slower, the same pictures.
    bool wholeCatchUp = false;

    uint64_t frameCount() const { return endFrame - firstFrame; }

    // The range --from/--to asks for within the show from startMs to endMs (0: no end);
    // false after a one-line reason on stderr.
    static bool forRange(const RenderOptions& options, const RenderTimes& times, uint32_t startMs,
                         uint32_t endMs, FramePlan& plan);
    // The still at --at: false after a one-line reason when it lies outside the show.
    static bool forStill(const RenderOptions& options, const RenderTimes& times, uint32_t startMs,
                         uint32_t endMs, FramePlan& plan);
};
