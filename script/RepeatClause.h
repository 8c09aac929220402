#pragma once

#include <cstdint>
#include <string>

#include "script/TimeConverter.h"
#include "script/Tokenizer.h"

// "every INTERVAL times N" or "every INTERVAL until TIME" at the end of an event line: the
// line happens at its time and again every INTERVAL, N times in all or while its time is
// before TIME.
struct RepeatClause {
    bool present = false;
    bool until = false;    // "until TIME" rather than "times N"
    std::string interval;  // a time token
    std::string limit;     // N, or the time TIME

    // Takes the clause off the end of tokens when their last four read
    // "every %s times %s" or "every %s until %s"; tokens stay as they are otherwise.
    static RepeatClause split(TokenList& tokens);

    // Occurrence k (from 0) happens at the line's exact time + k x the exact interval,
    // truncated as any time is, so repeats never drift off the beat.
    static int64_t timeOf(double firstMs, double intervalMs, int64_t k) {
        return TimeConverter::truncate(firstMs + static_cast<double>(k) * intervalMs);
    }
    // How many occurrences lie before untilMs; intervalMs at least 1.
    static int64_t countUntil(double firstMs, double intervalMs, int64_t untilMs);
};
