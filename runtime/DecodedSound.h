#pragma once

#include <cstdint>
#include <vector>

// A soundtrack as one channel of samples: the file's channels averaged.
struct DecodedSound {
    std::vector<float> samples;  // -1..1
    int32_t sampleRate = 0;      // Hz
};
