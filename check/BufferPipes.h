#pragma once

#include <cstdint>
#include <vector>

#include "runtime/DisplaySettings.h"

class Demo;

// The buffers a show's pipes draw into, read from their route tracks: each a square at the
// window's lower-left corner, whatever the window's size.
class BufferPipes {
public:
    // The edge of each buffer the pipe is ever routed to, in pixels, in route order.
    // display is the show's own record, which gives the default buffer size.
    static std::vector<int32_t> edges(const Demo& show, int pipe, const DisplaySettings& display);
    // The largest edge over all pipes; 0 when no pipe is routed to a buffer.
    static int32_t largest(const Demo& show, const DisplaySettings& display);
};
