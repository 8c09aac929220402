#include "tools/vesk-render/FramePlan.h"

#include <string>

#include "runtime/ShowTimes.h"
#include "tools/vesk-render/Refuse.h"

namespace {

std::string describe(const char* flag, const std::string& text, uint32_t timeMs) {
    return std::string(flag) + " " + text + " (" + std::to_string(timeMs) + " ms)";
}

// Times before the start are never shown: the engine begins its show there.
bool checkWithinShow(const char* flag, const std::string& text, uint32_t timeMs, uint32_t startMs,
                     uint32_t endMs) {
    if (timeMs < startMs) {
        return refuse(describe(flag, text, timeMs) + " is before the show starts at " +
                      std::to_string(startMs) + " ms");
    }
    if (endMs != 0 && timeMs > endMs) {
        return refuse(describe(flag, text, timeMs) + " is after the show ends at " +
                      std::to_string(endMs) + " ms");
    }
    return true;
}

// A show whose start line lies after its end line has no time to draw; no --from or --to
// can help, so the show is what the line names.
bool checkShowTimes(uint32_t startMs, uint32_t endMs) {
    const std::string problem = ShowTimes::endBeforeStart(startMs, endMs);
    return problem.empty() || refuse(problem);
}

}  // namespace

bool FramePlan::forRange(const RenderOptions& options, const RenderTimes& times, uint32_t startMs,
                         uint32_t endMs, FramePlan& plan) {
    if (!checkShowTimes(startMs, endMs)) return false;
    if (!times.hasTo && endMs == 0) {
        return refuse("the show has no end time; give --to TIME to say where to stop");
    }
    const uint32_t fromMs = times.hasFrom ? times.fromMs : startMs;
    const uint32_t toMs = times.hasTo ? times.toMs : endMs;
    if (times.hasFrom && !checkWithinShow("--from", options.from, fromMs, startMs, endMs)) {
        return false;
    }
    if (times.hasTo && !checkWithinShow("--to", options.to, toMs, startMs, endMs)) return false;
    if (toMs < fromMs) {
        // Both were given: each alone lies within the show.
        return refuse(describe("--to", options.to, toMs) + " is before " +
                      describe("--from", options.from, fromMs));
    }
    plan.grid = FrameGrid(startMs, options.fps);
    plan.firstFrame = plan.grid.firstFrameFrom(fromMs);
    plan.endFrame = plan.grid.endFrameUpTo(toMs);
    if (plan.endFrame <= plan.firstFrame) {
        return refuse("no frame lies from " + std::to_string(fromMs) + " ms to " +
                      std::to_string(toMs) + " ms at " + std::to_string(options.fps) +
                      " frames per second");
    }
    return true;
}

bool FramePlan::forStill(const RenderOptions& options, const RenderTimes& times, uint32_t startMs,
                         uint32_t endMs, FramePlan& plan) {
    if (!checkShowTimes(startMs, endMs)) return false;
    if (!checkWithinShow("--at", options.at, times.atMs, startMs, endMs)) return false;
    plan.grid = FrameGrid(startMs, options.fps);
    // The frames before the still; the still itself may lie between two of them.
    plan.firstFrame = options.quick ? 0 : plan.grid.firstFrameFrom(times.atMs);
    plan.endFrame = plan.firstFrame;
    return true;
}
