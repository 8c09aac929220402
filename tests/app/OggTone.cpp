/*
 * Fills a stereo buffer with one sine whose pitch and level change at the switch time, then hands
 * it to the Vorbis encoder.
 */
#include "tests/app/OggTone.h"

#include <cmath>
#include <vector>

#include "tools/showgen/OggEncoder.h"

namespace {

const int kRate = 44100;
const float kQuality = 0.4f;
const double kPi = 3.14159265358979323846;

}  // namespace

bool writeTwoToneOgg(const std::string& path, double switchSeconds, double totalSeconds,
                     double lowHz, double highHz) {
    const long total = static_cast<long>(totalSeconds * kRate);
    const long switchAt = static_cast<long>(switchSeconds * kRate);
    std::vector<float> stereo(static_cast<size_t>(total) * 2);
    double phase = 0.0;
    for (long i = 0; i < total; ++i) {
        const bool late = i >= switchAt;
        // The phase is summed step by step rather than computed from i, so the wave runs on
        // without a break where the frequency changes; only the amplitude jumps, from 0.15 to 0.6.
        phase += 2.0 * kPi * (late ? highHz : lowHz) / kRate;
        const float sample = static_cast<float>((late ? 0.6 : 0.15) * std::sin(phase));
        stereo[2 * i] = sample;
        stereo[2 * i + 1] = sample;
    }
    return OggEncoder::write(path, stereo, kRate, kQuality);
}
