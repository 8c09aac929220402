#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Demo.h"
#include "runtime/DisplaySettings.h"
#include "runtime/ShowClock.h"
#include "tools/vesk-preview/FileStamp.h"

// One show as the preview plays it: the engine's own Demo, read afresh from
// data/script.txt, on a clock the preview sets to whatever show time it wants drawn.
class PreviewShow {
public:
    // Reads the Header block of a fresh reading of the show, as a fresh start of the
    // engine would, the random generator included; false after the engine's diagnostics.
    // Needs no GL context: the window the show needs is known from here on.
    bool readHeader();
    // The display record of the show whose header was just read.
    DisplaySettings readDisplay() const { return next->displaySettings(); }
    // Reads the rest of the show read by readHeader and makes it the one drawn, placed in
    // the window as the record says; false after the engine's diagnostics, and the show
    // drawn before (if any) stays. Needs the GL context.
    bool finishLoading(const DisplaySettings& placed);
    // Both steps at once, for a caller whose window is already of the show's size.
    bool load() { return readHeader() && finishLoading(readDisplay()); }
    // Frees the show drawn now while the context its textures live in still exists;
    // nothing is drawn until the next load succeeds.
    void drop();
    // Draws the frame at timeMs, or a black one when there is no show. After a jump (any
    // time but the one after the last frame's, or a first frame) every track, buffer and
    // GL state starts over there, with the noise and projection a fresh vesk-render run
    // has there (SeekReplay); buffers start empty.
    void drawAt(uint32_t timeMs, bool jumped);
    // A jump to timeMs that draws the trails too: the frame `vesk-render --at` draws.
    void drawCaughtUp(uint32_t timeMs);

    uint32_t startTime() const { return demo->startTime(); }
    uint32_t endTime() const { return demo->endTime(); }
    const std::string& musicFile() const { return demo->musicFile(); }
    std::string title() const { return display.title; }
    bool asksForFullScreen() const { return wantsFullScreen; }
    float tempo() const { return demo->tempo(); }
    bool hasTempo() const { return demo->hasTempo(); }
    int32_t beatsPerBar() const { return demo->beatsPerBar(); }
    // The soundtrack's levels at timeMs, one per MusicBand; all 0 without a show or music.
    void levelsAt(uint32_t timeMs, float* levels) const;
    // The analysis the show's levels come from; null without one. A reading that finds the
    // music file as it was keeps the one before.
    const MusicAnalysis* musicAnalysis() const { return music.get(); }
    // The edge of the largest buffer a pipe of the show draws into, in pixels; 0 for none.
    int32_t largestBufferPipe() const;
    // The script, its pictures, models, shaders and music: what a change must reload.
    std::vector<std::string> files() const;
    // "data/script.txt(14)" for the line the last failed load stopped at, or the file's
    // name alone when the failure had no line.
    std::string failurePlace() const { return lastFailurePlace; }

private:
    // Keeps what the failed reading in next tells, and lets it go.
    void fail();
    void draw(uint32_t timeMs, bool jumped, bool trails);
    void offerMusic();

    std::unique_ptr<Demo> demo;
    std::unique_ptr<Demo> next;  // read by readHeader, not yet drawn
    ManualClock clock;
    uint32_t randomAfterScript = 1;  // the generator's state once the show was read
    DisplaySettings display;
    bool wantsFullScreen = false;
    std::string lastFailurePlace;
    std::vector<std::string> watched;
    std::shared_ptr<const MusicAnalysis> music;
    FileStamp musicStamp;  // the music file as it was when music was made
};
