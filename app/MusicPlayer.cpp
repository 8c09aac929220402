#include "app/MusicPlayer.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>

#include "platform/MusicStart.h"
#include "platform/RegularFile.h"

namespace {

void reportSdlError(const char* what) {
    std::fprintf(stderr, "%s%s\n", what, SDL_GetError());
    std::fflush(stderr);
}

}  // namespace

MusicPlayer::~MusicPlayer() {
    release();
}

bool MusicPlayer::open(const std::string& file) {
    if (file.empty()) return false;
    if (Mix_OpenAudio(frequency, format, channels, chunkSize) != 0) {
        reportSdlError("Unable to open audio: ");
        return false;
    }
    if (!isLoadable(file)) return false;
    music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) {
        reportSdlError("Unable to load music: ");
        return false;
    }
    return true;
}

// SDL_mixer opens the file itself and would wait for a writer on a named pipe, or read a
// device for ever; a missing file or a folder gets the mixer's own words.
bool MusicPlayer::isLoadable(const std::string& file) {
    if (RegularFile::check(file) != RegularFile::Result::NotAFile) return true;
    std::fprintf(stderr,
                 "Unable to load music: %s is not a regular file (a named pipe or a device)\n",
                 file.c_str());
    std::fflush(stderr);
    return false;
}

bool MusicPlayer::play(uint32_t startMs) {
    if (startMs == 0) return MusicStart::play(music);
    // The mixer's thread waits while the music starts and moves: it mixes no chunk of the
    // music's beginning before the start position, and a short music cannot play out
    // between the two calls (the position call then found no music playing). The lock
    // is the audio callback's, which both SDL 1.2s take again on the same thread.
    SDL_LockAudio();
    const bool started = MusicStart::play(music) && MusicStart::seek(startMs / 1000.0);
    SDL_UnlockAudio();
    return started;
}

void MusicPlayer::release() {
    if (music != nullptr) Mix_FreeMusic(music);
    music = nullptr;
}
