#include "runtime/StepTrack.h"

#include <algorithm>

#include "runtime/TimeOrder.h"

StepTrack::StepTrack() {
    addKey(0, 0);
}

bool StepTrack::addKey(uint32_t timeMs, int32_t value) {
    if (!isInTimeOrder(lastKeyTime, timeMs)) {
        reportTimeOrder();
        return false;
    }
    keys.push_back(StepKey{timeMs, value});
    lastKeyTime = timeMs;
    return true;
}

void StepTrack::seek(uint32_t timeMs) {
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), timeMs,
                         [](uint32_t time, const StepKey& key) { return time < key.time; });
    cursor = std::max<int32_t>(static_cast<int32_t>(after - keys.begin()) - 1, 0);
}

int32_t StepTrack::valueAt(uint32_t timeMs) {
    const int32_t n = count();
    if (n == 0) return 0;
    while (cursor < n - 1) {
        if (keys[cursor].time <= timeMs && keys[cursor + 1].time > timeMs) {
            return keys[cursor].value;
        }
        ++cursor;
    }
    return keys[n - 1].value;
}
