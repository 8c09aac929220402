#pragma once

#include <cstdint>
#include <string>

#include "app/OffscreenContext.h"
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
    // The frames' size in pixels, set before open(); 0 keeps the show's own size. At
    // another aspect the picture is letterboxed, as full screen shows it.
    void setFrameSize(int32_t width, int32_t height) {
        frameWidth = width;
        frameHeight = height;
    }
    // The frames' size as open() will make them, once the header is loaded.
    int32_t plannedWidth() const { return frameWidth > 0 ? frameWidth : showWidth; }
    int32_t plannedHeight() const { return frameHeight > 0 ? frameHeight : showHeight; }
    // SDL and the window (or, with no display, an offscreen context), fixed GL state,
    // then resources, objects and timeline; false after the failing step's message. SDL
    // may have started even when it fails.
    bool open();
    // Draws the frame at showTimeMs without reading it back; times must not go back.
    // Feedback trails and noise depend on every frame drawn before, so frames that are
    // not wanted are still drawn.
    void drawAt(uint32_t showTimeMs);
    // The same for a frame nobody will see: only what it leaves to later frames is made
    // (Demo::catchUpFrame), nothing is shown, and the next frame is the same as after
    // drawAt.
    void catchUpAt(uint32_t showTimeMs);
    // Draws the frame at showTimeMs and reads it into rgb: width * height * 3 bytes, bottom
    // row first (as GL reads it). rgb must already have that size.
    void renderAt(uint32_t showTimeMs, uint8_t* rgb);
    size_t frameBytes() const {
        return static_cast<size_t>(display.windowWidth) * display.windowHeight * 3;
    }

    int width() const { return display.windowWidth; }
    int height() const { return display.windowHeight; }
    uint32_t startTime() const { return runtime.startTime(); }
    uint32_t endTime() const { return runtime.endTime(); }
    float tempo() const { return runtime.tempo(); }
    const std::string& musicFile() const { return runtime.musicFile(); }

private:
    bool openSurface();
    void draw(uint32_t showTimeMs);
    void showProgress();

    Demo runtime;
    ManualClock clock;
    DisplaySettings display;
    OffscreenContext offscreen;  // used only with no display
    bool windowed = false;       // drawn in SDL's window, not offscreen
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t showWidth = 0;  // the Header block's size, once loaded
    int32_t showHeight = 0;
};
