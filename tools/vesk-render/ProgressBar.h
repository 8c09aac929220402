#pragma once

#include <chrono>
#include <cstdint>

// One line on stderr, redrawn in place: the bar, frames done of all, frames per second
// and the time left. Redrawn at most ten times a second, and always at the end.
class ProgressBar {
public:
    // label goes before the bar; may be empty.
    ProgressBar(const char* label, uint64_t total);

    void show(uint64_t done);
    // Shows the finished bar and ends its line.
    void finish(uint64_t done);
    // Seconds since the bar began, and frames per second over them.
    double elapsedSeconds() const;
    double framesPerSecond(uint64_t done) const;

private:
    void draw(uint64_t done);

    using Clock = std::chrono::steady_clock;
    const char* label;
    uint64_t total;
    Clock::time_point begun;
    Clock::time_point lastDrawn;
    bool drawn = false;
};
