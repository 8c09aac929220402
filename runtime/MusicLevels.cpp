/*
 * Reads the stored analysis at a given millisecond. The time is split into a step and a fraction,
 * and the step's entry is blended with the next one, with 0 standing in after the last step.
 * Running sums are rebuilt from the nearest kept row plus the smoothed rows since, and they hold
 * their final value instead of falling to 0. Reads change no state, so times may be asked for in
 * any order.
 */
#include "runtime/MusicLevels.h"

#include <cmath>

namespace {

struct StepPlace {
    int32_t step;    // the step at or before the time
    float fraction;  // 0..1 of the way to the next step
};

StepPlace placeOf(uint32_t timeMs) {
    // 1234 ms gives step 123 and fraction 0.4. Dividing by 10 also brings the largest uint32_t
    // time within int32_t.
    const uint32_t step = timeMs / MusicAnalysis::kStepMs;
    const uint32_t into = timeMs % MusicAnalysis::kStepMs;
    return StepPlace{static_cast<int32_t>(step),
                     static_cast<float>(into) / static_cast<float>(MusicAnalysis::kStepMs)};
}

const int32_t kBins = MusicAnalysis::kSpectrumBins;
const float kWordScale = 1.0f / 65535.0f;

// Between the step's values and the next step's (0 past the last).
template <typename Value>
void between(const std::vector<Value>& values, StepPlace place, int32_t count, float scale,
             float* out) {
    // The caller must have checked that place.step is below count; nothing here does.
    const Value* here = &values[static_cast<size_t>(place.step) * kBins];
    const Value* next = place.step + 1 < count ? here + kBins : nullptr;
    for (int32_t i = 0; i < kBins; ++i) {
        const float a = here[i] * scale;
        const float b = next != nullptr ? next[i] * scale : 0.0f;
        out[i] = a + (b - a) * place.fraction;
    }
}

// Each bin's running sum up to and with the step: the kept sum before it, and the steps
// since added in the order the analysis added them, so the sum is the analysis's own.
void sumsAt(const MusicAnalysis& data, int32_t step, float* out) {
    // Step 250 starts from kept row 2, the sum through step 200, and adds steps 201 to 250. The
    // loop starts one step after the kept row because that row already includes its own step.
    const int32_t kept = step / MusicAnalysis::kSumStride;
    for (int32_t i = 0; i < kBins; ++i) out[i] = data.sums[static_cast<size_t>(kept) * kBins + i];
    for (int32_t k = kept * MusicAnalysis::kSumStride + 1; k <= step; ++k) {
        const uint16_t* smoothed = &data.smoothed[static_cast<size_t>(k) * kBins];
        for (int32_t i = 0; i < kBins; ++i) {
            out[i] += smoothed[i] * kWordScale * MusicAnalysis::kSumWeight;
        }
    }
}

// Adds the fraction of the next step's share, so the sum grows evenly and meets the next step's
// sum without a jump. Needs at least one step, since past the end it reads step count - 1.
void integratedAt(const MusicAnalysis& data, StepPlace place, float* out) {
    const int32_t count = data.stepCount;
    if (place.step >= count) {
        sumsAt(data, count - 1, out);
        return;
    }
    sumsAt(data, place.step, out);
    if (place.step + 1 >= count) return;
    const uint16_t* next = &data.smoothed[static_cast<size_t>(place.step + 1) * kBins];
    for (int32_t i = 0; i < kBins; ++i) {
        out[i] += next[i] * kWordScale * MusicAnalysis::kSumWeight * place.fraction;
    }
}

// 128 is silence, as a web page's audio analyser gives it.
void waveformAt(const MusicAnalysis* data, uint32_t timeMs, uint8_t* out) {
    const int64_t count = data != nullptr ? static_cast<int64_t>(data->samples.size()) : 0;
    const int64_t rate = data != nullptr ? data->sampleRate : 0;
    // Worked out in 64 bits: at 44100 Hz the product outgrows 32 bits after about 97 seconds.
    const int64_t first = static_cast<int64_t>(timeMs) * rate / 1000 - kBins / 2;
    for (int32_t i = 0; i < kBins; ++i) {
        const int64_t at = first + i;
        // Shifts -32768..32767 up to 0..65535 and keeps the high byte, so a sample of 0 also gives
        // 128.
        out[i] = at >= 0 && at < count ? static_cast<uint8_t>((data->samples[at] + 32768) >> 8)
                                       : 128;
    }
}

}  // namespace

float MusicLevels::levelAt(MusicBand band, uint32_t timeMs) const {
    if (!data) return 0.0f;
    const std::vector<float>& values = data->levels[static_cast<int32_t>(band)];
    const StepPlace place = placeOf(timeMs);
    const int32_t count = static_cast<int32_t>(values.size());
    if (place.step >= count) return 0.0f;
    const float here = values[place.step];
    const float next = place.step + 1 < count ? values[place.step + 1] : 0.0f;
    return here + (next - here) * place.fraction;
}

void MusicLevels::spectrumAt(uint32_t timeMs, float* bins) const {
    const int32_t kBins = MusicAnalysis::kSpectrumBins;
    const StepPlace place = placeOf(timeMs);
    // With no analysis the count is 0, so the zero branch returns before data is dereferenced.
    const int32_t count = data ? data->stepCount : 0;
    if (place.step >= count) {
        for (int32_t i = 0; i < kBins; ++i) bins[i] = 0.0f;
        return;
    }
    const float kScale = 1.0f / 65535.0f;
    const uint16_t* here = &data->spectrum[static_cast<size_t>(place.step) * kBins];
    const uint16_t* next = place.step + 1 < count ? here + kBins : nullptr;
    for (int32_t i = 0; i < kBins; ++i) {
        const float a = here[i] * kScale;
        const float b = next != nullptr ? next[i] * kScale : 0.0f;
        bins[i] = a + (b - a) * place.fraction;
    }
}

void MusicLevels::rowsAt(uint32_t timeMs, MusicRows& rows) const {
    static_assert(MusicRows::kBins == MusicAnalysis::kSpectrumBins, "one bin per texel");
    const StepPlace place = placeOf(timeMs);
    // An analysis made for the levels alone reads as silence.
    const int32_t count = data && data->withShaderRows ? data->stepCount : 0;
    // The waveform takes the second half of channel and the decibels the first. It is written
    // before the end check because both paths need it.
    waveformAt(count > 0 ? data.get() : nullptr, timeMs, rows.channel + kBins);
    if (place.step >= count) {
        for (int32_t i = 0; i < kBins; ++i) {
            rows.channel[i] = 0;
            rows.spectrum[i] = 0.0f;
            rows.smoothed[i] = 0.0f;
            rows.integrated[i] = 0.0f;
        }
        // Replaces the zeros just written with the final sums, but only if there are steps to
        // read.
        if (count > 0) integratedAt(*data, place, rows.integrated);
        return;
    }
    between(data->spectrum, place, count, kWordScale, rows.spectrum);
    between(data->smoothed, place, count, kWordScale, rows.smoothed);
    // The decibel row goes through the integrated row's memory before it becomes bytes.
    between(data->decibels, place, count, 1.0f, rows.integrated);
    for (int32_t i = 0; i < kBins; ++i) {
        rows.channel[i] = static_cast<uint8_t>(std::lround(rows.integrated[i]));
    }
    // Must stay last: it overwrites the decibel values that the loop above reads from this row.
    integratedAt(*data, place, rows.integrated);
}
