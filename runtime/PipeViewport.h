#pragma once

#include <cstdint>

struct DisplaySettings;

// Where one pipe draws this frame and whether the pipe's objects draw for a buffer. A
// buffer's viewport lies at the window's lower-left corner, where a capture copies from;
// the display's is the show's picture, wherever the window holds it.
struct PipeViewport {
    bool intoBuffer = false;
    int32_t width = 0;
    int32_t height = 0;
    int32_t left = 0;
    int32_t bottom = 0;
};

// Turns a sampled route value into the pipe's viewport. 0 is the display, -1 a buffer of
// the default size, n a buffer of n x n. The value is truncated toward zero; values that
// no integer route can mean are given a defined place instead of undefined conversion:
// NaN draws to the display, sizes below -1 (and -infinity) take the default buffer size,
// and sizes at or above maxEdge (and +infinity) are clamped to maxEdge, the largest
// viewport edge the GL accepts.
PipeViewport pipeViewport(float route, const DisplaySettings& display, int32_t maxEdge);
