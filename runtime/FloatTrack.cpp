#include "runtime/FloatTrack.h"

#include <cmath>

#include "runtime/KeySearch.h"
#include "runtime/TimeOrder.h"

FloatTrack::FloatTrack() {
    addKey(0, 0.0f);
}

bool FloatTrack::addKey(uint32_t timeMs, float value) {
    if (!isInTimeOrder(lastKeyTime, timeMs)) {
        reportTimeOrder();
        return false;
    }
    keys.push_back(FloatKey{timeMs, value, 0, 0.0f});
    lastKeyValue = value;
    lastKeyTime = timeMs;
    return true;
}

bool FloatTrack::addRamp(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue) {
    if (!addKey(fromMs, fromValue)) {
        reportTimeOrder();
        return false;
    }
    // The span is signed so a ramp "backwards" gets a negative slope rather than a tiny
    // positive one, and wide enough that a ramp longer than 2^31 ms keeps its sign. Equal
    // times make a jump whose slope is never read. A slope that is no finite float (a
    // ramp between huge or infinite values) would sample as NaN; it becomes a jump too.
    const int64_t span = static_cast<int64_t>(toMs) - static_cast<int64_t>(fromMs);
    const double slope =
        span != 0 ? (static_cast<double>(toValue) - fromValue) / static_cast<double>(span) : 0.0;
    const float storedSlope = static_cast<float>(slope);
    keys.back().slope = std::isfinite(storedSlope) ? storedSlope : 0.0f;
    keys.push_back(FloatKey{toMs, toValue, 0, 0.0f});
    lastKeyValue = toValue;
    lastKeyTime = toMs;
    return true;
}

void FloatTrack::seek(uint32_t timeMs) {
    cursor = lastKeyAtOrBefore(keys, timeMs);
}

void FloatTrack::seekAll(std::vector<FloatTrack>& tracks, uint32_t timeMs) {
    seekTracksTogether(
        tracks, timeMs, [](const FloatTrack& track) -> const auto& { return track.keys; },
        [](FloatTrack& track, int32_t index) { track.cursor = index; });
}

float FloatTrack::valueAt(uint32_t timeMs) {
    const int32_t n = count();
    if (n == 0) return 0.0f;
    while (cursor < n - 1) {
        const FloatKey& key = keys[cursor];
        const FloatKey& next = keys[cursor + 1];
        if (key.kind == 0 && key.time <= timeMs && timeMs < next.time) {
            const uint32_t into = timeMs - key.time;
            return static_cast<float>(static_cast<double>(key.value) +
                                      static_cast<double>(into) * key.slope);
        }
        ++cursor;
    }
    return keys[n - 1].value;
}
