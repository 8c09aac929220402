#include "runtime/MusicLevels.h"

namespace {

struct StepPlace {
    int32_t step;    // the step at or before the time
    float fraction;  // 0..1 of the way to the next step
};

StepPlace placeOf(uint32_t timeMs) {
    const uint32_t step = timeMs / MusicAnalysis::kStepMs;
    const uint32_t into = timeMs % MusicAnalysis::kStepMs;
    return StepPlace{static_cast<int32_t>(step),
                     static_cast<float>(into) / static_cast<float>(MusicAnalysis::kStepMs)};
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
