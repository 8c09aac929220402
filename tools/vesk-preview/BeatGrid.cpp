/*
 * Converts between show times and beat numbers, and finds the grid point on either side of a time.
 * timeOfBeat defines the grid; beatAt inverts it, and next and previous round that beat to a
 * multiple of their step.
 */
#include "tools/vesk-preview/BeatGrid.h"

#include <algorithm>
#include <cmath>

namespace {

const double kSecondMs = 1000.0;
const int64_t kLastShowTime = UINT32_MAX;

}  // namespace

BeatGrid::BeatGrid(float tempo, int32_t beatsPerBar) : beatsPerBar(std::max(1, beatsPerBar)) {
    // Held as a float first, exactly as the script's "#" times are converted.
    const float perBeat = tempo > 0.0f ? 60000.0f / tempo : 0.0f;
    // Keeping a beat at 1 ms or longer makes beatMs at least 1 and beat times strictly rising.
    msPerBeat = std::isfinite(perBeat) && perBeat >= 1.0f ? perBeat : kSecondMs;
}

uint32_t BeatGrid::beatMs() const {
    return static_cast<uint32_t>(std::min<double>(msPerBeat, kLastShowTime));
}

int64_t BeatGrid::timeOfBeat(int64_t beat) const {
    const double timeMs = static_cast<double>(beat) * msPerBeat;
    // One past the last time is later than every 32-bit time, so the search in beatAt stops there.
    if (timeMs >= static_cast<double>(kLastShowTime)) return kLastShowTime + 1;
    return static_cast<int64_t>(timeMs);
}

int64_t BeatGrid::beatAt(uint32_t timeMs) const {
    // The division gives the beat to within one; the grid's own times settle it.
    int64_t beat = static_cast<int64_t>(std::floor(timeMs / msPerBeat));
    while (beat > 0 && timeOfBeat(beat) > timeMs) --beat;
    while (timeOfBeat(beat + 1) <= timeMs) ++beat;
    return beat;
}

uint32_t BeatGrid::next(uint32_t timeMs, int32_t stepBeats) const {
    const int64_t beat = beatAt(timeMs);
    // At 120 beats per minute in bars of four, 2100 ms is in beat 4, so the next bar is beat 8 at
    // 4000 ms.
    const int64_t target = (beat / stepBeats + 1) * stepBeats;
    return static_cast<uint32_t>(std::min(timeOfBeat(target), kLastShowTime));
}

uint32_t BeatGrid::previous(uint32_t timeMs, int32_t stepBeats) const {
    const int64_t beat = beatAt(timeMs);
    int64_t target = beat / stepBeats * stepBeats;
    // Standing exactly on a point must move back a full step: from 2000 ms the previous bar is 0,
    // while from 2100 ms it is 2000.
    if (timeOfBeat(target) == timeMs) target -= stepBeats;
    return static_cast<uint32_t>(std::max<int64_t>(timeOfBeat(std::max<int64_t>(target, 0)), 0));
}
