#pragma once

#include <cstdint>
#include <vector>

// One frame on its way from the window to its output. The buffers are kept from frame
// to frame, so after the first few frames nothing is allocated.
struct Frame {
    uint64_t number = 0;           // on the show's frame grid
    std::vector<uint8_t> rgb;      // width * height * 3 bytes, bottom row first
    std::vector<uint8_t> encoded;  // what the output made of it: a PNG file, top-down rows
    std::vector<uint8_t> scratch;  // the output's working space
};
