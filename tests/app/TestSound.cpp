/*
 * Builds a mono signal in memory and encodes it to disk. The constructor fixes the length and
 * fills it with silence; tones and kicks are then added sample by sample, so overlapping sounds
 * sum and their order does not matter. Whatever would run past the end is dropped. The sum may
 * exceed 1.0 while mixing; the WAV writer limits it only as it converts to 16 bits.
 */
#include "tests/app/TestSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/showgen/OggEncoder.h"

namespace {

const double kPi = 3.14159265358979323846;
const float kOggQuality = 0.4f;
const double kFadeSeconds = 0.005;
const double kKickSeconds = 0.08;
const double kKickHighHz = 90.0;
const double kKickLowHz = 45.0;

// Least significant byte first, whatever the host's order: 44100 (0xAC44) in two bytes gives 44
// AC.
void putLittle(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

TestSound::TestSound(double seconds) : samples(static_cast<size_t>(seconds * kRate), 0.0f) {}

void TestSound::addTone(double hz, double amplitude, double fromSeconds, double toSeconds) {
    const size_t first = static_cast<size_t>(fromSeconds * kRate);
    const size_t end = std::min(samples.size(), static_cast<size_t>(toSeconds * kRate));
    const double fadeSamples = kFadeSeconds * kRate;
    for (size_t i = first; i < end; ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        // Distance to the nearer end in units of the 220.5-sample fade. A tone shorter than 10 ms
        // never reaches full gain, because its two fades meet first.
        const double edge = std::min<double>(i - first, end - i) / fadeSamples;
        const double gain = edge >= 1.0 ? 1.0 : 0.5 - 0.5 * std::cos(kPi * edge);
        samples[i] += static_cast<float>(gain * amplitude * std::sin(2.0 * kPi * hz * t));
    }
}

void TestSound::addKicks(double firstSeconds, double intervalSeconds) {
    const size_t length = static_cast<size_t>(kKickSeconds * kRate);
    // The interval must be above zero, or this loop never advances.
    for (double at = firstSeconds; at * kRate < samples.size(); at += intervalSeconds) {
        const size_t first = static_cast<size_t>(at * kRate);
        double phase = 0.0;
        for (size_t i = 0; i < length && first + i < samples.size(); ++i) {
            const double share = static_cast<double>(i) / length;
            // The phase is summed step by step because the pitch changes: 90 Hz falling to 45 Hz
            // over 80 ms makes about 5.4 cycles without a jump.
            phase += 2.0 * kPi * (kKickHighHz + (kKickLowHz - kKickHighHz) * share) / kRate;
            samples[first + i] += static_cast<float>(0.8 * (1.0 - share) * std::sin(phase));
        }
    }
}

bool TestSound::writeOgg(const std::string& path) const {
    std::vector<float> stereo(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = samples[i];
    return OggEncoder::write(path, stereo, kRate, kOggQuality);
}

bool TestSound::writeWav(const std::string& path) const {
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes = "RIFF";
    // Counts all that follows this field: 4 bytes of WAVE, 24 of the format chunk, 8 of the data
    // header, then the samples.
    putLittle(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    putLittle(bytes, 16, 4);
    putLittle(bytes, 1, 2);  // PCM
    putLittle(bytes, 1, 2);  // one channel
    putLittle(bytes, kRate, 4);
    putLittle(bytes, kRate * 2, 4);
    putLittle(bytes, 2, 2);
    putLittle(bytes, 16, 2);
    bytes += "data";
    putLittle(bytes, dataSize, 4);
    for (float sample : samples) {
        const double clamped = std::max(-1.0, std::min(1.0, static_cast<double>(sample)));
        // Through int16_t the negative values keep their two's complement form: -1.0 becomes
        // -32767, written as 01 80.
        putLittle(bytes, static_cast<uint32_t>(static_cast<int16_t>(std::lround(clamped * 32767.0))), 2);
    }
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
