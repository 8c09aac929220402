/*
 * Keeps integer keys in time order and answers which one holds at a given time. Playback calls
 * valueAt() with rising times, which moves a remembered cursor forward; a jump back needs seek()
 * or seekAll() first.
 */
#include "runtime/StepTrack.h"

#include "runtime/KeySearch.h"
#include "runtime/TimeOrder.h"

// The seed key makes the value 0 until the first real key.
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
    cursor = lastKeyAtOrBefore(keys, timeMs);
}

void StepTrack::seekAll(std::vector<StepTrack>& tracks, uint32_t timeMs) {
    seekTracksTogether(
        tracks, timeMs, [](const StepTrack& track) -> const auto& { return track.keys; },
        [](StepTrack& track, int32_t index) { track.cursor = index; });
}

int32_t StepTrack::valueAt(uint32_t timeMs) {
    const int32_t n = count();
    if (n == 0) return 0;
    // Among keys with the same time the last one wins, since the cursor passes a key whose
    // successor is not later than timeMs.
    while (cursor < n - 1) {
        if (keys[cursor].time <= timeMs && keys[cursor + 1].time > timeMs) {
            return keys[cursor].value;
        }
        ++cursor;
    }
    return keys[n - 1].value;
}
