#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ShowFacts;

// What --check says of a show it would play: one line with its start and end, the length
// of its soundtrack and how much it holds, and the warnings about its end.
class ShowSummary {
public:
    enum class Music { None, Unreadable, UnknownLength, Measured };

    ShowSummary(const ShowFacts& facts, Music music, double musicSeconds);

    // "show: 0.000 s (#0.0) to 72.000 s (#36.0), soundtrack 72.0 s, 12 pictures,
    // 15 objects, 1077 events"
    std::string line() const;
    // A show that ends more than a second after its soundtrack, or never ends. scriptLine
    // is the Script block's name line, where an end line would go.
    std::vector<std::string> warnings(int32_t scriptLine) const;

private:
    std::string timeText(uint32_t timeMs) const;
    std::string musicText() const;

    const ShowFacts& facts;
    Music music;
    double musicSeconds;
};
