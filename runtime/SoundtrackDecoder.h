#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/DecodedSound.h"

// Decodes a soundtrack file whole, by what it holds rather than by its name: Ogg Vorbis
// (stb_vorbis) or WAV (WavReader). Every build of the engine, the browser's included,
// decodes with this same code, so they all analyse the same samples.
class SoundtrackDecoder {
public:
    // False with the reason in error (no line printed) when the file cannot be read or
    // is neither format.
    static bool decode(const std::string& file, DecodedSound& sound, std::string& error);

private:
    // bytes are the whole file; file only names it in the reason.
    static bool decodeVorbis(const std::vector<uint8_t>& bytes, const std::string& file,
                             DecodedSound& sound, std::string& error);
};
