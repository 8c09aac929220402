#pragma once

#include "tools/vesk-render/Frame.h"

// Where rendered frames go: PNG files, the ffmpeg program, or nowhere.
class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Turns the frame's pixels into its output bytes. Called on worker threads, for
    // several frames at once; must touch nothing but the frame. False after a one-line
    // reason on stderr.
    virtual bool encode(Frame& frame) = 0;
    // Hands an encoded frame on. Called for one frame at a time, in frame order. False
    // after a one-line reason on stderr, or, for a sink that hands frames to another
    // program, when that program has stopped (the sink tells why when it finishes).
    virtual bool commit(const Frame& frame) = 0;
};
