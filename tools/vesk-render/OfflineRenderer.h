#pragma once

#include <cstdint>
#include <vector>

#include "runtime/Demo.h"
#include "runtime/DisplaySettings.h"
#include "runtime/ShowClock.h"

// Plays the show in the current folder frame by frame at chosen show times: the same
// Demo as the engine, on a clock that reads exactly the time of the frame asked for.
// No soundtrack is opened.
class OfflineRenderer {
public:
    // Header, window, fixed GL state, then resources, objects and timeline; false after
    // the failing step's message.
    bool open();
    // Draws the frame at showTimeMs (never earlier than the previous one) and reads it
    // into rgb: width * height * 3 bytes, top row first.
    void renderAt(uint32_t showTimeMs, std::vector<uint8_t>& rgb);

    int width() const { return display.width; }
    int height() const { return display.height; }
    uint32_t startTime() const { return runtime.startTime(); }
    uint32_t endTime() const { return runtime.endTime(); }
    const std::string& musicFile() const { return runtime.musicFile(); }

private:
    void readFrame(std::vector<uint8_t>& rgb);

    Demo runtime;
    ManualClock clock;
    DisplaySettings display;
    std::vector<uint8_t> rows;  // bottom row first, as GL reads
};
