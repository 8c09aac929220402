#pragma once

#include <cstdint>

// Where the show is while a frame draws, for objects that draw with time (shaders). The
// runtime fills it before each frame and each pipe; objects read it while they draw.
struct FrameTime {
    uint32_t showTimeMs = 0;
    // Show time in beats at the script's tempo: the Header's bpm, 60 when it names none.
    float beats = 0.0f;
    // Frames drawn since the show started (or since a jump), this one not counted: a
    // render's frame k has k, whether the frames before were seen or only caught up.
    int32_t frame = 0;
    int32_t viewWidth = 0;  // pixels of the pipe's view being drawn
    int32_t viewHeight = 0;
    // The soundtrack's levels now (bass, mid, treble, level), 0..1; 0 without music.
    float music[4] = {};
};
