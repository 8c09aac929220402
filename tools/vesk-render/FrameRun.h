#pragma once

#include <cstdint>

#include "tools/vesk-render/FramePlan.h"
#include "tools/vesk-render/FrameSink.h"
#include "tools/vesk-render/OfflineRenderer.h"

// Draws a plan's frames and hands the wanted ones to a sink, with a progress bar.
class FrameRun {
public:
    // The frames before the plan's first one, drawn only for what they leave to later
    // frames (whole with the plan's wholeCatchUp) and not read back; false when an
    // interruption stopped them.
    static bool drawFramesBefore(OfflineRenderer& renderer, const FramePlan& plan);
    // The plan's frames, read back and handed to the sink through workerCount threads.
    // False when the sink failed or an interruption stopped the run. secondsTaken: from
    // the first frame drawn to the last one taken by the sink.
    static bool writeFrames(OfflineRenderer& renderer, const FramePlan& plan, FrameSink& sink,
                            int workerCount, double& secondsTaken);
};
