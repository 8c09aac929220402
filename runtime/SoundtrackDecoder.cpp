#include "runtime/SoundtrackDecoder.h"

#include <cstdio>

#include "runtime/WavReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

const size_t kMagicLength = 4;

// The first four bytes, which name the format; false when the file cannot be opened.
bool readMagic(const std::string& file, std::string& magic) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (in == nullptr) return false;
    char bytes[kMagicLength] = {};
    const size_t read = std::fread(bytes, 1, kMagicLength, in);
    std::fclose(in);
    magic.assign(bytes, read);
    return true;
}

}  // namespace

bool SoundtrackDecoder::decode(const std::string& file, DecodedSound& sound, std::string& error) {
    sound = DecodedSound();
    std::string magic;
    if (!readMagic(file, magic)) {
        error = "cannot open " + file;
        return false;
    }
    if (magic == "OggS") return decodeVorbis(file, sound, error);
    if (magic == "RIFF") return WavReader::read(file, sound, error);
    error = file + " is neither Ogg Vorbis nor WAV";
    return false;
}

bool SoundtrackDecoder::decodeVorbis(const std::string& file, DecodedSound& sound,
                                     std::string& error) {
    int openError = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &openError, nullptr);
    if (vorbis == nullptr) {
        error = file + " is no Ogg Vorbis stream it can read";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    sound.sampleRate = static_cast<int32_t>(info.sample_rate);
    sound.samples.reserve(stb_vorbis_stream_length_in_samples(vorbis));
    int channels = 0;
    float** outputs = nullptr;
    for (;;) {
        const int count = stb_vorbis_get_frame_float(vorbis, &channels, &outputs);
        if (count <= 0) break;
        const float share = 1.0f / static_cast<float>(channels);
        for (int i = 0; i < count; ++i) {
            float sum = 0.0f;
            for (int c = 0; c < channels; ++c) sum += outputs[c][i];
            sound.samples.push_back(sum * share);
        }
    }
    stb_vorbis_close(vorbis);
    if (sound.sampleRate > 0) return true;
    error = file + " has no sample rate";
    return false;
}
