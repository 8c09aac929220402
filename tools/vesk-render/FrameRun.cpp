/*
 * Draws a plan's frames in two stages. The frames before the first wanted one are drawn without
 * reading pixels back; the wanted ones are read into pipeline buffers, which worker threads encode
 * and commit to the sink while drawing goes on. Both loops look for an interruption before each
 * frame.
 */
#include "tools/vesk-render/FrameRun.h"

#include "tools/vesk-render/FramePipeline.h"
#include "tools/vesk-render/Interruption.h"
#include "tools/vesk-render/ProgressBar.h"

bool FrameRun::drawFramesBefore(OfflineRenderer& renderer, const FramePlan& plan) {
    if (plan.firstFrame == 0) return !Interruption::caught();
    ProgressBar bar("catching up ", plan.firstFrame);
    uint64_t frame = 0;
    for (; frame < plan.firstFrame && !Interruption::caught(); ++frame) {
        if (plan.wholeCatchUp) {
            renderer.drawAt(plan.grid.timeOf(frame));
        } else {
            renderer.catchUpAt(plan.grid.timeOf(frame));
        }
        bar.show(frame + 1);
    }
    bar.finish(frame);
    return frame == plan.firstFrame;
}

bool FrameRun::writeFrames(OfflineRenderer& renderer, const FramePlan& plan, FrameSink& sink,
                           int workerCount, double& secondsTaken) {
    FramePipeline pipeline(sink, workerCount, renderer.frameBytes());
    ProgressBar bar("", plan.frameCount());
    for (uint64_t frame = plan.firstFrame; frame < plan.endFrame; ++frame) {
        if (Interruption::caught()) {
            // Frames still queued are dropped: nothing is written after the signal.
            pipeline.abandon();
            break;
        }
        Frame* slot = pipeline.acquire();
        if (slot == nullptr) break;
        slot->number = frame;
        renderer.renderAt(plan.grid.timeOf(frame), slot->rgb.data());
        pipeline.submit(slot);
        // Counts frames the sink has taken, not frames drawn, so the bar trails the drawing by
        // those in flight.
        bar.show(pipeline.committedCount());
    }
    // finish() stands first so it runs even after an interruption; the signal is checked again
    // because it may arrive while the last frames drain.
    const bool ok = pipeline.finish() && !Interruption::caught();
    bar.finish(pipeline.committedCount());
    secondsTaken = bar.elapsedSeconds();
    return ok;
}
