#include "tools/vesk-render/FrameRun.h"

#include "tools/vesk-render/FramePipeline.h"
#include "tools/vesk-render/ProgressBar.h"

void FrameRun::drawFramesBefore(OfflineRenderer& renderer, const FramePlan& plan) {
    if (plan.firstFrame == 0) return;
    ProgressBar bar("catching up ", plan.firstFrame);
    for (uint64_t frame = 0; frame < plan.firstFrame; ++frame) {
        renderer.drawAt(plan.grid.timeOf(frame));
        bar.show(frame + 1);
    }
    bar.finish(plan.firstFrame);
}

bool FrameRun::writeFrames(OfflineRenderer& renderer, const FramePlan& plan, FrameSink& sink,
                           int workerCount, double& secondsTaken) {
    FramePipeline pipeline(sink, workerCount, renderer.frameBytes());
    ProgressBar bar("", plan.frameCount());
    for (uint64_t frame = plan.firstFrame; frame < plan.endFrame; ++frame) {
        Frame* slot = pipeline.acquire();
        if (slot == nullptr) break;
        slot->number = frame;
        renderer.renderAt(plan.grid.timeOf(frame), slot->rgb.data());
        pipeline.submit(slot);
        bar.show(pipeline.committedCount());
    }
    const bool ok = pipeline.finish();
    bar.finish(pipeline.committedCount());
    secondsTaken = bar.elapsedSeconds();
    return ok;
}
