#pragma once

#include <cstdint>

#include "runtime/Demo.h"
#include "runtime/DisplaySettings.h"
#include "runtime/ShowClock.h"

// Lands a started show on a show time the way a fresh vesk-render run reaches it: every
// frame of vesk-render's grid (its default frame rate, counted from the show's start)
// before that time is drawn unseen, beginning with the random generator where the script
// reading left it. So noise, and the projection a camera hands on, are those of
// `vesk-render --at`, wherever the preview was before and however it got there.
class SeekReplay {
public:
    enum class Buffers {
        Empty,  // buffers start empty at the time, as after the engine's seek; only
                // noise and projection are replayed, which draws nothing
        Filled  // the buffer pipes draw too: trails are there, and the next frame is
                // exactly vesk-render's still (the display pipes still draw nothing)
    };

    // randomAfterScript: nextRandomState() once the show was read. The clock is the
    // show's; the next renderFrame draws timeMs.
    static void replay(Demo& demo, ManualClock& clock, const DisplaySettings& display,
                       uint32_t randomAfterScript, uint32_t timeMs, Buffers buffers);
};
