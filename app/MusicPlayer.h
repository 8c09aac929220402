#pragma once

#include <cstdint>
#include <string>

typedef struct _Mix_Music Mix_Music;

// The show's soundtrack through SDL_mixer. Opened once during start-up, started once
// when the show clock starts, then left to the mixer's own thread.
class MusicPlayer {
public:
    MusicPlayer() = default;  // only sets the audio defaults; touches no device
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // Opens the audio device and loads file; false (silently) for an empty name, else
    // after its message. Needs SDL's audio subsystem.
    bool open(const std::string& file);
    // Starts playback, startMs into the music when not 0. Tried even when open failed,
    // so the mixer's refusal is reported.
    bool play(uint32_t startMs);
    void release();
    // False after its line ("Unable to load music: ") when file is a named pipe or a
    // device, which the mixer's loader must not be given; for every loader of it.
    static bool isLoadable(const std::string& file);

private:
    Mix_Music* music = nullptr;  // owned
    int32_t frequency = 44100;   // Hz
    int32_t channels = 2;
    int32_t chunkSize = 4096;  // sample frames
    uint16_t format = 0x8010;  // AUDIO_S16LSB
};
