#pragma once

#include <cstdint>
#include <string>

// What the programs that cut a show into time (vesk-render, vesk-preview --check) say of
// its start and end lines, in the same words.
class ShowTimes {
public:
    // The refusal of a show whose end line lies before its start line, which leaves no time
    // to draw; "" when the end is after the start or there is no end (0).
    static std::string endBeforeStart(uint32_t startMs, uint32_t endMs);
};
