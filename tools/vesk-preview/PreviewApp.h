#pragma once

#include <cstdint>
#include <string>

#include "tools/vesk-preview/BeatGrid.h"
#include "tools/vesk-preview/FileWatcher.h"
#include "tools/vesk-preview/HeldFrame.h"
#include "tools/vesk-preview/PreviewShow.h"
#include "tools/vesk-preview/ScaledWindow.h"
#include "tools/vesk-preview/Soundtrack.h"
#include "tools/vesk-preview/Transport.h"

// The preview's window and loop: plays the show in the current folder with its music,
// answers the keys, and reads the show again whenever one of its files is saved. A show
// that fails to load never stops it: the last good one plays on, unless the failed one
// asked for a window of another size, whose new GL context the last one cannot live in;
// the window is then black until a show loads.
class PreviewApp {
public:
    // SDL, the window and the first reading of the show; false after a message when SDL
    // cannot start, the end of the process (status 1) when the window cannot be had. A
    // show that does not load is not a failure here.
    bool open();
    // Plays from atText's time (or the show's start time when it is empty) until Escape,
    // Q or the window's close; the status is 0. A time that does not read, or lies
    // outside the show, ends with 1. Until a show loads nothing plays: the preview waits,
    // and the first show to load starts at that time.
    [[noreturn]] void run(const std::string& atText);

private:
    // Reads startText at the tempo of the show loaded (the script's default without one);
    // false after a one-line reason.
    bool readStartTime(uint32_t& timeMs) const;
    bool isWithinShow(uint32_t timeMs) const;
    void startPlaying();
    void handleEvents();
    void handleKey(int key);
    void jumpTo(uint32_t timeMs);
    void togglePause();
    void markLoop(bool start);
    void reload();
    // Reads the show, first opening the window it needs when the one open is of another
    // size; false when it did not load.
    bool loadShow();
    // Says once, on stderr, when a buffer pipe is larger than the scaled window.
    void noteCroppedBuffers();
    void drawFrame();
    void updateTitle(uint32_t nowMs);
    std::string currentStatus() const;
    [[noreturn]] void quit();

    ScaledWindow window;
    PreviewShow show;
    HeldFrame held;  // the show's last picture, for redraws at the same time
    Soundtrack music;
    Transport transport;
    FileWatcher watcher;
    BeatGrid grid{60.0f, 4};
    bool hasShow = false;
    bool waitingForShow = false;  // run began without a show: the first one starts playing
    std::string startText;        // --at as written
    bool jumped = true;        // the next frame starts over at the transport's time
    bool catchUp = false;      // ... and draws the trails up to there (T)
    bool needsDrawing = true;  // a paused preview draws only when something changed
    bool overlay = false;
    bool fullScreenNoted = false;
    std::string failurePlace;
    std::string croppedNote;  // the last one printed
    std::string shownTitle;
    uint32_t lastTicks = 0;
    uint32_t titleTicks = 0;
    uint32_t rateTicks = 0;
    int32_t framesThisSecond = 0;
    int32_t framesPerSecond = 0;
};
