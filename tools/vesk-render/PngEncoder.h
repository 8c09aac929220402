#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes RGB frames as 8-bit PNG files, tuned for speed: zlib's run-length strategy
// with the Average filter compresses a show's frames about nine times faster than
// libpng's defaults, for files about a tenth larger.
class PngEncoder {
public:
    // rgb: width * height * 3 bytes, bottom row first. The file's bytes replace png's
    // contents (its capacity is kept for the next frame). False only when libpng fails.
    static bool encode(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& png);
};
