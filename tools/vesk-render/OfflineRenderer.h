#pragma once

#include <cstdint>
#include <string>

#include "runtime/Demo.h"
#include "runtime/DisplaySettings.h"
#include "runtime/ShowClock.h"

// Plays the show in the current folder frame by frame at chosen show times: the same
// Demo as the engine, on a clock that reads exactly the time of the frame asked for.
// No soundtrack is opened.
class OfflineRenderer {
public:
    // The Header block, before any window: the tempo and the soundtrack become known.
    // False after the reader's diagnostic.
    bool loadHeader();
    // SDL, the window, fixed GL state, then resources, objects and timeline; false after
    // the failing step's message. SDL may have started even when it fails.
    bool open();
    // Draws the frame at showTimeMs without reading it back; times must not go back.
    // Feedback trails and noise depend on every frame drawn before, so frames that are
    // not wanted are still drawn.
    void drawAt(uint32_t showTimeMs);
    // Draws the frame at showTimeMs and reads it into rgb: width * height * 3 bytes, bottom
    // row first (as GL reads it). rgb must already have that size.
    void renderAt(uint32_t showTimeMs, uint8_t* rgb);
    size_t frameBytes() const { return static_cast<size_t>(display.width) * display.height * 3; }

    int width() const { return display.width; }
    int height() const { return display.height; }
    uint32_t startTime() const { return runtime.startTime(); }
    uint32_t endTime() const { return runtime.endTime(); }
    float tempo() const { return runtime.tempo(); }
    const std::string& musicFile() const { return runtime.musicFile(); }

private:
    void draw(uint32_t showTimeMs);

    Demo runtime;
    ManualClock clock;
    DisplaySettings display;
};
