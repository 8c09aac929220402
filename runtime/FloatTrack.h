#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/CurvePolynomial.h"
#include "runtime/CurveShape.h"
#include "runtime/MusicBand.h"
#include "runtime/RampCurve.h"

class MusicLevels;

struct FloatKey {
    uint32_t time;  // ms of show time at which the segment starts
    float value;
    // 0 = linear (by slope); below kNamedCurveCount a named Curve from this key's value to
    // the next key's; from FloatTrack::kFirstShapeKind on, the track's shape of that index;
    // below 0, ~kind is the index of the track's polynomial stretch, one with no power
    // above the third; from FloatTrack::kFirstQuinticKind on, kind - kFirstQuinticKind is
    // that of a stretch with higher powers; from FloatTrack::kFirstFollowKind on, the
    // value follows the music level kind - kFirstFollowKind (a MusicBand).
    int32_t kind;
    // Linear: value change per ms over the segment, 0 unless a ramp starts here. Curved: 0.
    // Following a level: the change from the value at silence to the value at level 1.
    float slope;
};

// A value over show time, linear or curved between keys. Keys are appended while the script is
// read; samples come at non-decreasing times, so a forward-only cursor makes each one cost
// amortised constant time and sampling never allocates. A preview that jumps in time
// seeks the cursor first.
class FloatTrack {
public:
    FloatTrack();

    // Holds value from timeMs on. False (with "Script is not in time order") when timeMs
    // is earlier than the last key's time; the track is then unchanged.
    bool addKey(uint32_t timeMs, float value);
    // Linear ramp, then the value stays at toValue. False, with addKey's message, when its
    // first key is refused.
    bool addRamp(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue);
    // A ramp along curve; the same refusal as addRamp. The keys hold the values the curve
    // passes at their times, so readers of keys that ignore the curve still see them.
    bool addCurve(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue,
                  const RampCurve& curve);
    // From fromMs until untilMs the value is low + (high - low) x the level of band at that
    // moment; from untilMs on it is after. The same refusal as addRamp. levels is not
    // owned and must outlive the track.
    bool addFollow(uint32_t fromMs, uint32_t untilMs, float low, float high, MusicBand band,
                   const MusicLevels& levels, float after);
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
    // The script line the last key came from, for the message about a later key that
    // would go back before it; 0 when unknown. With it the reader's number for the run
    // lines that led there (0 for none). The track only keeps them.
    int32_t lastLine() const { return lastKeyLine; }
    int32_t lastCalls() const { return lastKeyCalls; }
    void setLastLine(int32_t line, int32_t calls) {
        lastKeyLine = line;
        lastKeyCalls = calls;
    }

    static constexpr int32_t kFirstShapeKind = 256;
    static constexpr int32_t kFirstQuinticKind = 1 << 30;
    // Shapes never come near it: a track would need hundreds of millions of them.
    static constexpr int32_t kFirstFollowKind = 1 << 29;

private:
    bool addCatmull(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue,
                    const RampCurve& curve);
    int32_t shapeKind(const CurveShape& shape);
    bool addPolynomial(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue, Curve curve);
    int32_t polynomialKind(const CurvePolynomial& stretch);
    void endRamp(uint32_t toMs, float toValue);
    double shapeValue(const FloatKey& key, double progress) const;

    std::vector<FloatKey> keys;
    std::vector<CurveShape> shapes;            // by kind - kFirstShapeKind
    std::vector<CurvePolynomial> polynomials;  // stretches, by ~kind (see FloatKey)
    uint32_t lastKeyTime = 0;
    int32_t cursor = 0;
    float lastKeyValue = 0.0f;
    int32_t lastKeyLine = 0;
    int32_t lastKeyCalls = 0;
    const MusicLevels* levels = nullptr;  // not owned; set by the first addFollow
};
