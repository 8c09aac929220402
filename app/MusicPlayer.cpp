#include "app/MusicPlayer.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>

#include "platform/MusicStart.h"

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
    music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) {
        reportSdlError("Unable to load music: ");
        return false;
    }
    return true;
}

bool MusicPlayer::play(uint32_t startMs) {
    if (!MusicStart::play(music)) return false;
    return startMs == 0 || MusicStart::seek(startMs / 1000.0);
}

void MusicPlayer::release() {
    if (music != nullptr) Mix_FreeMusic(music);
    music = nullptr;
}
