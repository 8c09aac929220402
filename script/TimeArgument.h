#pragma once

#include <cstdint>
#include <string>

#include "script/TimeConverter.h"

// A show time written by hand outside the script, as on a command line: "@12.5" (seconds),
// "#8.2" (bar 8, beat 2 at the show's tempo, converted exactly as the script converts it)
// or a whole number of milliseconds ("12500").
class TimeArgument {
public:
    // tempo in beats per minute: the show's, as its Header block set it.
    explicit TimeArgument(float tempo, int32_t beatsPerBar = 4);

    // True with timeMs set. False with reason set to one sentence that names the text and
    // says what is wrong: not a time, negative, or beyond the last 32-bit show time.
    bool read(const std::string& text, uint32_t& timeMs, std::string& reason) const;

private:
    bool readScriptForm(const std::string& text, int64_t& timeMs, std::string& reason) const;
    static bool readMilliseconds(const std::string& text, int64_t& timeMs, std::string& reason);

    TimeConverter times;
};
