#include "tools/vesk-preview/Soundtrack.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <string>

#include "app/MusicPlayer.h"

namespace {

// The engine's audio set-up: 44.1 kHz, 16-bit stereo, 4096-frame chunks.
const int kFrequency = 44100;
const int kChannels = 2;
const int kChunkSize = 4096;
// SDL's own words for it, as the first refusal gave them.
const char* const kNoDevice = "No available audio device";

void reportSdlError(const char* what) {
    std::fprintf(stderr, "%s%s\n", what, SDL_GetError());
    std::fflush(stderr);
}

}  // namespace

Soundtrack::~Soundtrack() {
    close();
}

bool Soundtrack::openDevice() {
    if (deviceOpen) return true;
    // SDL 1.2 finds no sound device once, when SDL starts, and later refuses the device
    // without a word of its own, so SDL's last error would be any other failure since
    // (a picture that did not load). Cleared first, an empty error means that refusal.
    SDL_ClearError();
    if (Mix_OpenAudio(kFrequency, AUDIO_S16LSB, kChannels, kChunkSize) != 0) {
        const std::string reason = SDL_GetError();
        std::fprintf(stderr, "Unable to open audio: %s\n",
                     reason.empty() ? kNoDevice : reason.c_str());
        std::fflush(stderr);
        return false;
    }
    deviceOpen = true;
    return true;
}

void Soundtrack::freeMusic() {
    if (music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
}

bool Soundtrack::load(const std::string& file) {
    freeMusic();
    loadedFile = file;
    loadedStamp = FileStamp::of(file);
    seekRefusalReported = false;
    if (file.empty()) return false;
    if (!openDevice() || !MusicPlayer::isLoadable(file)) return false;
    music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) {
        reportSdlError("Unable to load music: ");
        return false;
    }
    return true;
}

bool Soundtrack::holds(const std::string& file) const {
    return music != nullptr && file == loadedFile && FileStamp::of(file) == loadedStamp;
}

void Soundtrack::playFrom(uint32_t timeMs, bool paused) {
    if (music == nullptr) return;
    // The mixer's thread waits while the music starts, moves and pauses or resumes: it
    // mixes no chunk from the music's beginning, nor any of music that is to stay paused.
    SDL_LockAudio();
    if (startAndMove(timeMs)) {
        if (paused) {
            Mix_PauseMusic();
        } else {
            Mix_ResumeMusic();
        }
    }
    SDL_UnlockAudio();
}

bool Soundtrack::startAndMove(uint32_t timeMs) {
    // Music that still plays (paused or not) is moved, not started again, so a format that
    // cannot seek plays on from where it is.
    if (Mix_PlayingMusic() == 0 && Mix_PlayMusic(music, 1) < 0) {
        reportSdlError("Unable to play music: ");
        return false;
    }
    if (!moveTo(timeMs) && !seekRefusalReported) {
        std::fprintf(stderr, "vesk-preview: cannot seek in the soundtrack %s (%s); it plays on\n",
                     loadedFile.c_str(), SDL_GetError());
        std::fflush(stderr);
        seekRefusalReported = true;
    }
    return true;
}

bool Soundtrack::moveTo(uint32_t timeMs) {
    // Some decoders seek from where they are; from the beginning the position counts
    // from the start of the music.
    Mix_RewindMusic();
    return timeMs == 0 || Mix_SetMusicPosition(timeMs / 1000.0) >= 0;
}

void Soundtrack::pause() {
    if (music != nullptr) Mix_PauseMusic();
}

void Soundtrack::resume() {
    if (music != nullptr) Mix_ResumeMusic();
}

void Soundtrack::close() {
    freeMusic();
    if (deviceOpen) Mix_CloseAudio();
    deviceOpen = false;
}
