#pragma once

#include <string>
#include <vector>

// Encodes interleaved stereo floats as an Ogg Vorbis file. The stream serial number is fixed
// and the encoder is fed in fixed-size blocks, so the same samples give the same bytes.
class OggEncoder {
public:
    // `quality` is Vorbis VBR quality, -0.1..1. False after a line on stderr.
    static bool write(const std::string& path, const std::vector<float>& stereo, int sampleRate,
                      float quality);
};
