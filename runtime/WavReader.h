#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/DecodedSound.h"

// A WAV file's samples: PCM of 8, 16, 24 or 32 bits or 32-bit float, plain or in the
// extensible header, any number of channels, averaged into one.
class WavReader {
public:
    // From the whole file's bytes; false with the reason in error (no line printed),
    // where name names the file.
    static bool parse(const std::vector<uint8_t>& bytes, const std::string& name,
                      DecodedSound& sound, std::string& error);

private:
    struct Format {
        int32_t encoding = 0;  // 1 PCM, 3 float
        int32_t channels = 0;
        int32_t sampleRate = 0;
        int32_t bitsPerSample = 0;
    };
    static bool readFormat(const uint8_t* chunk, uint32_t size, Format& format);
    static void convert(const uint8_t* data, size_t size, const Format& format,
                        DecodedSound& sound);
};
