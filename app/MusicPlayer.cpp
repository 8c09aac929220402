#include "app/MusicPlayer.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include "web/WebMusic.h"
#endif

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
#ifdef __EMSCRIPTEN__
    // The browser's mixer throws on a missing music instead of refusing it; this is the
    // native mixer's refusal.
    if (music == nullptr) {
        std::fprintf(stderr, "Unable to play music: music parameter was NULL\n");
        return false;
    }
#endif
    if (Mix_PlayMusic(music, 1) < 0) {
        reportSdlError("Unable to play music: ");
        return false;
    }
    if (startMs == 0) return true;
#ifdef __EMSCRIPTEN__
    if (!WebMusic::seek(startMs / 1000.0)) {
#else
    // Some decoders seek relative to the current position; from the beginning, the
    // position counts from the start of the music.
    Mix_RewindMusic();
    if (Mix_SetMusicPosition(startMs / 1000.0) < 0) {
#endif
        reportSdlError("Unable to set music start position: ");
        return false;
    }
    return true;
}

void MusicPlayer::release() {
    if (music != nullptr) Mix_FreeMusic(music);
    music = nullptr;
}
