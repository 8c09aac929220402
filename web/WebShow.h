#pragma once

#include <cstdint>

#include "app/MusicPlayer.h"
#include "runtime/Demo.h"
#include "runtime/DisplaySettings.h"
#include "runtime/ShowClock.h"

// vesk in a web page: the same start-up as the engine's Application, then frames from
// the browser's main loop, which must return to the browser after each one. The page
// starts the show from its start button (a browser plays sound only after a click), and
// a test can hold the show at one time instead, drawn as vesk-render draws it there.
class WebShow {
public:
    // The Header block, SDL, the soundtrack, the canvas and the show's resources,
    // objects and timeline, as vesk does them; false after the failing step's message.
    bool startUp();
    const char* title() const { return display.title; }
    // Clock and music from the show's start time, then frames until the end time.
    // Again after the end, the show plays again from its start.
    void start();
    // Draws the frames vesk-render --at draws for timeMs at fps frames per second (only
    // timeMs's when quick), then stops with that frame shown. Instead of start().
    void holdAt(uint32_t timeMs, int fps, bool quick);
    uint32_t framesDrawn() const { return frameCount; }

private:
    static void playFrame(void* show);
    static void holdStep(void* show);
    void drainEvents();
    void finish();

    Demo runtime;
    MusicPlayer music;
    DisplaySettings display;
    ManualClock heldClock;
    uint32_t holdMs = 0;
    int holdFps = 60;
    uint64_t holdFrame = 0;   // the next catch-up frame to draw
    uint64_t holdFrames = 0;  // catch-up frames before the held one
    bool started = false;
    uint32_t frameCount = 0;
};
