#pragma once

#include <cstdint>
#include <vector>

struct FloatKey {
    uint32_t time;  // ms of show time at which the segment starts
    float value;
    int32_t kind;  // 0 = linear; sampling passes over any other kind
    float slope;   // value change per ms over the segment; 0 unless a ramp starts here
};

// A piecewise-linear value over show time. Keys are appended while the script is read;
// samples come at non-decreasing times, so a forward-only cursor makes each one cost
// amortised constant time and sampling never allocates. A preview that jumps in time
// seeks the cursor first.
class FloatTrack {
public:
    FloatTrack();

    // Holds value from timeMs on. False (with "Script is not in time order") when timeMs
    // is earlier than the last key's time; the track is then unchanged.
    bool addKey(uint32_t timeMs, float value);
    // Linear ramp, then the value stays at toValue. False, with the message printed twice,
    // when its first key is refused.
    bool addRamp(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue);
    // For times not earlier than the previous sample's; after a jump back, seek first.
    float valueAt(uint32_t timeMs);
    // Puts the cursor on the key that holds at timeMs, by binary search, so sampling can go
    // on from any time: a jump costs the logarithm of the key count, not a walk over the
    // keys between.
    void seek(uint32_t timeMs);
    // seek() for every track of the list, faster than one by one.
    static void seekAll(std::vector<FloatTrack>& tracks, uint32_t timeMs);

    int32_t count() const { return static_cast<int32_t>(keys.size()); }
    const FloatKey& keyAt(int32_t index) const { return keys[index]; }
    uint32_t lastTime() const { return lastKeyTime; }
    float lastValue() const { return lastKeyValue; }

private:
    std::vector<FloatKey> keys;
    uint32_t lastKeyTime = 0;
    int32_t cursor = 0;
    float lastKeyValue = 0.0f;
};
