#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

// Progress on stderr: frames done of all, frames per second and the time left. On a
// terminal, one line with a bar, redrawn in place at most ten times a second; elsewhere
// (a log file, a pipe) a plain line every few seconds, which a log can hold. Always
// shown at the end.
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
    void writeLine(uint64_t done);
    // "  5% frame 12/240   30.0 fps, 8 s left" into text.
    void describe(uint64_t done, char* text, size_t size) const;

    using Clock = std::chrono::steady_clock;
    const char* label;
    uint64_t total;
    Clock::time_point begun;
    Clock::time_point lastDrawn;
    bool drawn = false;
    bool onTerminal;
};
