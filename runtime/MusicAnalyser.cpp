#include "runtime/MusicAnalyser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kiss_fftr.h"
#include "runtime/SoundtrackDecoder.h"

namespace {

const int32_t kWindow = MusicAnalyser::kWindow;
const int32_t kBins = MusicAnalysis::kSpectrumBins;
const int32_t kStepsPerSecond = 1000 / MusicAnalysis::kStepMs;

// Each band's lowest and highest frequency in Hz, by MusicBand.
const double kBandLowHz[kMusicBandCount] = {20.0, 150.0, 2500.0, 20.0};
const double kBandHighHz[kMusicBandCount] = {150.0, 2500.0, 1.0e9, 1.0e9};

// How fast a level follows the sound, as the share of the way it goes per step: rising
// within a few ms, falling over about 150 ms. Plain ratios rather than exponentials, so
// every platform's arithmetic gives the same bits.
const float kAttack = 2.0f / 3.0f;
const float kRelease = 1.0f / 16.0f;

// A band whose loudest moment stays this far below the loudest band (about -26 dB) is
// the codec's noise or a tone's leakage: it is measured against that share of the
// loudest band instead of being blown up to 1.
const float kQuietBandShare = 0.05f;
// Below this amplitude (about -100 dB) the whole track counts as silence.
const float kSilence = 1.0e-5f;

struct BandBins {
    int32_t first[kMusicBandCount];
    int32_t last[kMusicBandCount];  // inclusive
};

BandBins bandBins(int32_t sampleRate) {
    BandBins bins{};
    const double binHz = static_cast<double>(sampleRate) / kWindow;
    for (int32_t b = 0; b < kMusicBandCount; ++b) {
        bins.first[b] = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(kBandLowHz[b] / binHz)));
        const double high = std::ceil(kBandHighHz[b] / binHz) - 1.0;
        bins.last[b] = static_cast<int32_t>(std::min<double>(high, kBins - 1));
    }
    return bins;
}

std::vector<float> hannWindow() {
    std::vector<float> weights(kWindow);
    const double kTwoPi = 6.283185307179586;
    for (int32_t i = 0; i < kWindow; ++i) {
        weights[i] = static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * i / kWindow));
    }
    return weights;
}

// The analysis's working memory, made once for the whole track.
struct Transform {
    std::vector<char> memory;
    kiss_fftr_cfg config = nullptr;
    std::vector<float> weights = hannWindow();
    std::vector<kiss_fft_scalar> in = std::vector<kiss_fft_scalar>(kWindow);
    std::vector<kiss_fft_cpx> out = std::vector<kiss_fft_cpx>(kWindow / 2 + 1);
    std::vector<float> power = std::vector<float>(kBins);

    Transform() {
        size_t length = 0;
        kiss_fftr_alloc(kWindow, 0, nullptr, &length);
        memory.resize(length);
        config = kiss_fftr_alloc(kWindow, 0, memory.data(), &length);
    }

    // The power of each bin of the window centred on sample centre; a full-scale sine
    // gives about 1 at its bin.
    void powerAt(const std::vector<float>& samples, int64_t centre) {
        const int64_t first = centre - kWindow / 2;
        const int64_t count = static_cast<int64_t>(samples.size());
        for (int32_t i = 0; i < kWindow; ++i) {
            const int64_t at = first + i;
            in[i] = at >= 0 && at < count ? samples[at] * weights[i] : 0.0f;
        }
        kiss_fftr(config, in.data(), out.data());
        const float kScale = 4.0f / kWindow;  // 2 / the Hann window's sum
        for (int32_t j = 0; j < kBins; ++j) {
            const float re = out[j].r * kScale;
            const float im = out[j].i * kScale;
            power[j] = re * re + im * im;
        }
    }
};

float amplitudeOf(float power) {
    return std::min(std::sqrt(power), 1.0f);
}

// amplitude is 0..1: adding a half and cutting is rounding, without a call per value.
uint16_t spectrumValue(float amplitude) {
    return static_cast<uint16_t>(amplitude * 65535.0f + 0.5f);
}

// The share of the way the smoothed spectrum keeps per step: about what live-coding
// tools keep per frame at 60 frames a second, and what a web page's audio analyser
// keeps per block of 2048 samples.
const float kSmoothedKeep = 0.94f;
const float kAnalyserKeep = 0.95f;
const double kLowestDecibels = -100.0;
const double kDecibelRange = 70.0;

// The spectrum's slower followers, from step to step, and the running sums.
struct SpectrumFollower {
    std::vector<float> smoothed = std::vector<float>(kBins);
    std::vector<float> analyser = std::vector<float>(kBins);
    std::vector<float> sums = std::vector<float>(kBins);
    // thresholds[b - 1]: the amplitude from which the analyser's byte is b.
    std::vector<float> thresholds = std::vector<float>(255);

    SpectrumFollower() {
        for (int32_t b = 1; b <= 255; ++b) {
            const double decibels = kLowestDecibels + b * kDecibelRange / 255.0;
            thresholds[b - 1] = static_cast<float>(std::pow(10.0, decibels / 20.0));
        }
    }

    // How many thresholds the amplitude reaches. A float's bits read as a whole number
    // are about its logarithm, which puts the guess within two thresholds of the count;
    // stepping from there compares with the thresholds themselves, so the count is
    // exact on every platform (a search from scratch per bin costs most of the analysis).
    uint8_t decibelByte(float amplitude) const {
        if (!(amplitude >= thresholds[0])) return 0;
        uint32_t bits = 0;
        std::memcpy(&bits, &amplitude, sizeof bits);
        const float log2 = static_cast<float>(bits) * (1.0f / 8388608.0f) - 127.0f;
        const float guess = (log2 * 20.0f * 0.30103f - static_cast<float>(kLowestDecibels)) *
                            (255.0f / static_cast<float>(kDecibelRange));
        int32_t count = static_cast<int32_t>(std::max(1.0f, std::min(guess, 255.0f)));
        while (count < 255 && thresholds[count] <= amplitude) ++count;
        while (count > 1 && thresholds[count - 1] > amplitude) --count;
        return static_cast<uint8_t>(count);
    }

    // Appends the step's values: the vectors are only reserved, so no memory is written
    // twice. The slower followers and the sums only when shaders read them.
    void follow(MusicAnalysis& analysis, int64_t step, const std::vector<float>& power) {
        uint16_t spectrum[kBins];
        for (int32_t j = 0; j < kBins; ++j) spectrum[j] = spectrumValue(amplitudeOf(power[j]));
        analysis.spectrum.insert(analysis.spectrum.end(), spectrum, spectrum + kBins);
        if (analysis.withShaderRows) followSlowly(analysis, step, power);
    }

    void followSlowly(MusicAnalysis& analysis, int64_t step, const std::vector<float>& power) {
        uint16_t smooth[kBins];
        uint8_t decibels[kBins];
        for (int32_t j = 0; j < kBins; ++j) {
            const float amplitude = amplitudeOf(power[j]);
            smoothed[j] += (amplitude - smoothed[j]) * (1.0f - kSmoothedKeep);
            analyser[j] += (amplitude - analyser[j]) * (1.0f - kAnalyserKeep);
            smooth[j] = spectrumValue(smoothed[j]);
            decibels[j] = decibelByte(analyser[j]);
            // From the stored value, so that a sum worked out later adds the same numbers.
            sums[j] += smooth[j] * (1.0f / 65535.0f) * MusicAnalysis::kSumWeight;
        }
        analysis.smoothed.insert(analysis.smoothed.end(), smooth, smooth + kBins);
        analysis.decibels.insert(analysis.decibels.end(), decibels, decibels + kBins);
        if (step % MusicAnalysis::kSumStride == 0) {
            analysis.sums.insert(analysis.sums.end(), sums.begin(), sums.end());
        }
    }
};

// What the analysis keeps for shaders, emptied, and the samples for the waveform.
void prepareShaderRows(const DecodedSound& sound, int64_t steps, MusicAnalysis& analysis) {
    analysis.smoothed.clear();
    analysis.decibels.clear();
    analysis.sums.clear();
    analysis.samples.clear();
    analysis.sampleRate = sound.sampleRate;
    if (!analysis.withShaderRows) return;
    const size_t values = static_cast<size_t>(steps) * kBins;
    analysis.smoothed.reserve(values);
    analysis.decibels.reserve(values);
    analysis.sums.reserve(static_cast<size_t>(steps / MusicAnalysis::kSumStride + 1) * kBins);
    analysis.samples.resize(sound.samples.size());
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const float sample = std::max(-1.0f, std::min(sound.samples[i], 1.0f)) * 32767.0f;
        // Rounded half away from zero, without a call per sample.
        analysis.samples[i] = static_cast<int16_t>(sample + (sample < 0.0f ? -0.5f : 0.5f));
    }
}

// Each band's level divided by its loudest, or by kQuietBandShare of the loudest band.
void normalise(MusicAnalysis& analysis) {
    float peaks[kMusicBandCount] = {};
    float loudest = 0.0f;
    for (int32_t b = 0; b < kMusicBandCount; ++b) {
        for (float value : analysis.levels[b]) peaks[b] = std::max(peaks[b], value);
        loudest = std::max(loudest, peaks[b]);
    }
    for (int32_t b = 0; b < kMusicBandCount; ++b) {
        const float reference = std::max(peaks[b], loudest * kQuietBandShare);
        for (float& value : analysis.levels[b]) {
            value = loudest < kSilence ? 0.0f : std::min(value / reference, 1.0f);
        }
    }
}

}  // namespace

void MusicAnalyser::analyse(const DecodedSound& sound, MusicAnalysis& analysis) {
    const int64_t rate = std::max<int32_t>(sound.sampleRate, 1);
    const int64_t count = static_cast<int64_t>(sound.samples.size());
    // One step past the last sample, so the level falls back to silence at the end.
    const int64_t steps = (count * kStepsPerSecond + rate - 1) / rate + 1;
    analysis.stepCount = static_cast<int32_t>(steps);
    analysis.spectrum.clear();
    analysis.spectrum.reserve(static_cast<size_t>(steps) * kBins);
    prepareShaderRows(sound, steps, analysis);
    const BandBins bins = bandBins(static_cast<int32_t>(rate));
    Transform transform;
    SpectrumFollower follower;
    float followed[kMusicBandCount] = {};
    for (auto& levels : analysis.levels) levels.assign(static_cast<size_t>(steps), 0.0f);
    for (int64_t k = 0; k < steps; ++k) {
        transform.powerAt(sound.samples, k * rate / kStepsPerSecond);
        follower.follow(analysis, k, transform.power);
        for (int32_t b = 0; b < kMusicBandCount; ++b) {
            float sum = 0.0f;
            for (int32_t j = bins.first[b]; j <= bins.last[b]; ++j) sum += transform.power[j];
            const float raw = std::sqrt(sum);
            followed[b] += (raw - followed[b]) * (raw > followed[b] ? kAttack : kRelease);
            analysis.levels[b][static_cast<size_t>(k)] = followed[b];
        }
    }
    normalise(analysis);
}

bool MusicAnalyser::analyseFile(const std::string& file, MusicAnalysis& analysis,
                                std::string& error) {
    DecodedSound sound;
    if (!SoundtrackDecoder::decode(file, sound, error)) return false;
    analyse(sound, analysis);
    analysis.file = file;
    return true;
}
