#include "tools/vesk-preview/SeekReplay.h"

#include "app/FixedGlState.h"
#include "script/NextRandom.h"
#include "tools/vesk-render/FrameGrid.h"
#include "tools/vesk-render/RenderOptions.h"

void SeekReplay::replay(Demo& demo, ManualClock& clock, const DisplaySettings& display,
                        uint32_t randomAfterScript, uint32_t timeMs, Buffers buffers) {
    const uint32_t startMs = demo.startTime();
    // The state a run starts from: GL as the window opened, tracks and buffers as read.
    setFixedGlState(display);
    demo.seek(startMs);
    restoreRandom(randomAfterScript);
    const bool fill = buffers == Buffers::Filled;
    if (timeMs > startMs) {
        const FrameGrid grid(startMs, RenderOptions::kDefaultFps);
        const uint64_t before = grid.firstFrameFrom(timeMs);
        for (uint64_t frame = 0; frame < before; ++frame) {
            // With the clock at 0 when the show started, t - startTime reads show time t.
            clock.set(grid.timeOf(frame) - startMs);
            demo.catchUpFrame(display, fill);
        }
    }
    // Without trails the buffers start empty, as after the engine's seek.
    if (!fill) demo.seek(timeMs);
    clock.set(timeMs - startMs);
}
