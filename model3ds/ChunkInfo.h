#pragma once

#include <cstdint>

// One chunk while it is read. end = start + length - 6 (saturated at both ends of the
// offset range); a length field below 6 gives an end before the start, which ends the scan
// it is found in. A header cut by the end of the data reads as length 0.
struct ChunkInfo {
    std::uint16_t id = 0;
    std::uint32_t start = 0;  // first payload byte, just behind the 6-byte header
    std::uint32_t end = 0;    // one past the chunk's last byte
};
