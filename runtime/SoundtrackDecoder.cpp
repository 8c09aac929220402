#include "runtime/SoundtrackDecoder.h"

#include <climits>
#include <cstring>

#include "platform/WholeFile.h"
#include "runtime/WavReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

const size_t kMagicLength = 4;

bool startsWith(const std::vector<uint8_t>& bytes, const char* magic) {
    return bytes.size() >= kMagicLength && std::memcmp(bytes.data(), magic, kMagicLength) == 0;
}

}  // namespace

// Read whole once, without being stuck where a file could block the open or never end
// (see RegularFile). A folder or a file that fails to read holds no sound, which its
// first bytes then tell.
bool SoundtrackDecoder::decode(const std::string& file, DecodedSound& sound, std::string& error) {
    sound = DecodedSound();
    std::vector<uint8_t> bytes;
    switch (WholeFile::read(file, WholeFile::kAnyLength, bytes)) {
        case WholeFile::Result::CannotOpen:
            error = "cannot open " + file;
            return false;
        case WholeFile::Result::NotAFile:
            error = file + " is not a regular file (a named pipe or a device)";
            return false;
        default:
            break;
    }
    if (startsWith(bytes, "OggS")) return decodeVorbis(bytes, file, sound, error);
    if (startsWith(bytes, "RIFF")) return WavReader::parse(bytes, file, sound, error);
    error = file + " is neither Ogg Vorbis nor WAV";
    return false;
}

bool SoundtrackDecoder::decodeVorbis(const std::vector<uint8_t>& bytes, const std::string& file,
                                     DecodedSound& sound, std::string& error) {
    // The decoder counts the stream's length in an int; a longer one reads as none.
    const int length = bytes.size() > INT_MAX ? 0 : static_cast<int>(bytes.size());
    int openError = 0;
    stb_vorbis* vorbis = stb_vorbis_open_memory(bytes.data(), length, &openError, nullptr);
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
