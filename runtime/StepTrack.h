#pragma once

#include <cstdint>
#include <vector>

struct StepKey {
    uint32_t time;  // ms of show time
    int32_t value;
};

// A piecewise-constant integer over show time (an object's enabled state in one pipe).
// Same rules as FloatTrack: appended in time order, sampled with a forward-only cursor
// that seek() can put anywhere.
class StepTrack {
public:
    StepTrack();

    bool addKey(uint32_t timeMs, int32_t value);
    int32_t valueAt(uint32_t timeMs);
    // Puts the cursor on the key that holds at timeMs, by binary search.
    void seek(uint32_t timeMs);
    // seek() for every track of the list, faster than one by one.
    static void seekAll(std::vector<StepTrack>& tracks, uint32_t timeMs);

    int32_t count() const { return static_cast<int32_t>(keys.size()); }
    const StepKey& keyAt(int32_t index) const { return keys[index]; }
    uint32_t lastTime() const { return lastKeyTime; }
    // As FloatTrack's: the script line of the last key, 0 when unknown, and its calls.
    int32_t lastLine() const { return lastKeyLine; }
    int32_t lastCalls() const { return lastKeyCalls; }
    void setLastLine(int32_t line, int32_t calls) {
        lastKeyLine = line;
        lastKeyCalls = calls;
    }

private:
    std::vector<StepKey> keys;
    uint32_t lastKeyTime = 0;
    int32_t cursor = 0;
    int32_t lastKeyLine = 0;
    int32_t lastKeyCalls = 0;
};
