/*
 * Turns the bytes of a WAV file into mono float samples. parse() checks the RIFF and WAVE marks,
 * then goes from chunk to chunk: a format chunk is handed to readFormat(), which fills Format and
 * refuses what cannot be converted, and the first data chunk to convert(), which relies on that
 * check. The format has to come before the data; chunks of other kinds are passed over.
 */
#include "runtime/WavReader.h"

#include <cstring>

namespace {

const int32_t kPcm = 1;
const int32_t kFloat = 3;
const int32_t kExtensible = 0xFFFE;
const size_t kRiffHeader = 12;  // "RIFF", size, "WAVE"
const size_t kChunkHeader = 8;  // id, size
const uint32_t kFormatSize = 16;
const uint32_t kExtensibleFormatSize = 26;  // up to the sub-format's encoding

// The top byte is made unsigned before its shift, since 128 or more moved up by 24 bits would not
// fit a signed int.
uint32_t little32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t little16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// One sample, -1..1.
float sampleAt(const uint8_t* p, int32_t encoding, int32_t bits) {
    if (encoding == kFloat) {
        float value = 0.0f;
        const uint32_t word = little32(p);
        std::memcpy(&value, &word, sizeof value);
        return value;
    }
    switch (bits) {
        case 8:
            // Samples of 8 bits are unsigned with silence at 128, unlike the wider ones: 0 gives
            // -1, 128 gives 0 and 255 about 0.992.
            return (static_cast<int32_t>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<int16_t>(little16(p)) / 32768.0f;
        case 24: {
            const int32_t value = static_cast<int32_t>(little32(p) << 8) >> 8;
            return static_cast<float>(value) / 8388608.0f;
        }
        default:
            // Divided as a double, which holds a 32-bit integer exactly, so the value is rounded
            // once, on its way to float.
            return static_cast<float>(static_cast<double>(static_cast<int32_t>(little32(p))) /
                                      2147483648.0);
    }
}

}  // namespace

bool WavReader::parse(const std::vector<uint8_t>& bytes, const std::string& name,
                      DecodedSound& sound, std::string& error) {
    sound = DecodedSound();
    // Set ahead of the checks so that each failing return below carries a reason; cleared once the
    // data is converted.
    error = name + " is no WAV file it can read";
    if (bytes.size() < kRiffHeader || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    Format format;
    bool haveFormat = false;
    size_t at = kRiffHeader;
    while (bytes.size() - at >= kChunkHeader) {
        const uint8_t* chunk = bytes.data() + at;
        const uint32_t declared = little32(chunk + 4);
        const size_t left = bytes.size() - at - kChunkHeader;
        // A data chunk cut short (a file still being written) counts as far as it goes.
        const size_t size = declared < left ? declared : left;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            haveFormat = readFormat(chunk + kChunkHeader, static_cast<uint32_t>(size), format);
            if (!haveFormat) return false;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return false;
            convert(chunk + kChunkHeader, size, format, sound);
            error.clear();
            return true;
        }
        at += kChunkHeader + size + (size & 1);  // chunks are padded to even sizes
    }
    return false;
}

bool WavReader::readFormat(const uint8_t* chunk, uint32_t size, Format& format) {
    if (size < kFormatSize) return false;
    format.encoding = little16(chunk);
    format.channels = little16(chunk + 2);
    format.sampleRate = static_cast<int32_t>(little32(chunk + 4));
    format.bitsPerSample = little16(chunk + 14);
    // The extensible header puts its own mark in the encoding field; the real encoding opens the
    // sub-format at byte 24, hence the larger minimum size.
    if (format.encoding == kExtensible) {
        if (size < kExtensibleFormatSize) return false;
        format.encoding = little16(chunk + 24);
    }
    // convert() divides by the channel count and the frame size, so neither may be 0 after this. A
    // rate of 2^31 or more has turned negative in the cast and is refused too.
    const int32_t bits = format.bitsPerSample;
    const bool pcm = format.encoding == kPcm &&
                     (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floats = format.encoding == kFloat && bits == 32;
    return (pcm || floats) && format.channels > 0 && format.sampleRate > 0;
}

// An incomplete last frame is dropped by the integer division: 10 bytes of 16-bit stereo, at 4
// bytes a frame, give 2 frames. Channels are averaged, so 16384 and 0 become 0.5 and 0, then 0.25.
void WavReader::convert(const uint8_t* data, size_t size, const Format& format,
                        DecodedSound& sound) {
    const size_t sampleBytes = static_cast<size_t>(format.bitsPerSample / 8);
    const size_t frameBytes = sampleBytes * static_cast<size_t>(format.channels);
    const size_t frames = size / frameBytes;
    const float share = 1.0f / static_cast<float>(format.channels);
    sound.sampleRate = format.sampleRate;
    sound.samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        const uint8_t* frame = data + i * frameBytes;
        float sum = 0.0f;
        for (int32_t c = 0; c < format.channels; ++c) {
            sum += sampleAt(frame + c * sampleBytes, format.encoding, format.bitsPerSample);
        }
        sound.samples[i] = sum * share;
    }
}
