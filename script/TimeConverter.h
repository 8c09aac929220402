#pragma once

#include <cstdint>
#include <string>

// Turns the script's time tokens into milliseconds: "#bars.beats" at the header's tempo,
// "@seconds" as they are.
class TimeConverter {
public:
    // Beyond this a time has left every 32-bit show time behind; sums of nested
    // sub-script offsets built from such values still cannot overflow.
    static constexpr int64_t kMaxMagnitudeMs = int64_t(1) << 52;

    // For a token that passed PatternMatcher::isTime; any other token gives 0. The result
    // is truncated toward zero and saturated to +-kMaxMagnitudeMs. At tempo 0 a beat has
    // no end: "#0.0" is still 0 ms, any later "#" time saturates.
    int64_t toMilliseconds(const std::string& token) const;
    // The same before truncation and saturation: repeats add intervals up exactly, so
    // the hundredth beat of a repeat lands where "#25.0" does.
    double toExactMilliseconds(const std::string& token) const;
    // An exact time as toMilliseconds gives it: truncated and saturated.
    static int64_t truncate(double timeMs) { return saturate(timeMs); }
    // An event time (time plus sub-script offsets) as show time: before the show begins
    // means at its beginning, past the 32-bit range means at its last millisecond.
    static uint32_t toShowTime(int64_t timeMs);

    float tempo = 60.0f;  // beats per minute; the Header block's "bpm" line sets it
    int32_t beatsPerBar = 4;

private:
    static int64_t saturate(double timeMs);
};
