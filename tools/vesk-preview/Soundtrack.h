#pragma once

#include <cstdint>
#include <string>

#include "tools/vesk-preview/FileStamp.h"

typedef struct _Mix_Music Mix_Music;

// The show's music under the preview's hand: it follows every seek, pause and loop of
// show time. Opens the audio device the first time a show names music, and reports
// failures with the engine's own lines.
class Soundtrack {
public:
    Soundtrack() = default;
    ~Soundtrack();
    Soundtrack(const Soundtrack&) = delete;
    Soundtrack& operator=(const Soundtrack&) = delete;

    // Replaces the music with file's ("" for none). False after the engine's line when the
    // device or the file cannot be opened; the preview then runs silently.
    bool load(const std::string& file);
    // Whether the music loaded is file's, as the file is now: a reading that leaves the
    // music alone need not restart it.
    bool holds(const std::string& file) const;
    // Plays from timeMs of show time, or holds there when paused; the music is timeMs
    // into its file, as in the engine.
    void playFrom(uint32_t timeMs, bool paused);
    void pause();
    void resume();
    // Stops and frees the music and closes the device.
    void close();

private:
    bool openDevice();
    void freeMusic();
    // Plays the music if it is not playing and moves it to timeMs; false when it cannot
    // play (after its line).
    bool startAndMove(uint32_t timeMs);
    bool moveTo(uint32_t timeMs);

    Mix_Music* music = nullptr;  // owned
    std::string loadedFile;
    FileStamp loadedStamp;
    bool deviceOpen = false;
    bool seekRefusalReported = false;
};
