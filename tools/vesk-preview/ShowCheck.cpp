#include "tools/vesk-preview/ShowCheck.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <string>

#include "runtime/Demo.h"
#include "tools/vesk-preview/ShowWarnings.h"

namespace {

void reportSdlError(const char* what) {
    std::fprintf(stderr, "%s%s\n", what, SDL_GetError());
    std::fflush(stderr);
}

// The engine's soundtrack steps, on SDL's silent driver: the same files are refused
// with the same lines, and no sound card or display is needed.
Mix_Music* openMusic(const std::string& file) {
    if (file.empty()) return nullptr;
    if (Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) != 0) {
        reportSdlError("Unable to open audio: ");
        return nullptr;
    }
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (music == nullptr) reportSdlError("Unable to load music: ");
    return music;
}

// The engine starts playback whatever happened before, so a show whose music did not
// load gets the mixer's refusal too.
void tryPlaying(Mix_Music* music) {
    if (music != nullptr) return;
    if (Mix_PlayMusic(music, 1) < 0) reportSdlError("Unable to play music: ");
}

void finish(Mix_Music* music) {
    if (music != nullptr) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_Quit();
}

}  // namespace

int checkShow() {
    Demo show;
    show.setDecodeOnly(true);
    if (!show.loadScript()) return 1;
    SDL_putenv(const_cast<char*>("SDL_AUDIODRIVER=dummy"));
    if (SDL_Init(SDL_INIT_AUDIO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Music* music = openMusic(show.musicFile());
    if (!show.prepare()) {
        finish(music);
        return 1;
    }
    tryPlaying(music);
    for (const std::string& warning : showWarnings(show)) {
        std::fprintf(stderr, "%s\n", warning.c_str());
    }
    std::fflush(stderr);
    finish(music);
    return 0;
}
