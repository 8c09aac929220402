#include "tools/vesk-preview/ShowCheck.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <string>

#include "app/MusicPlayer.h"
#include "runtime/Demo.h"
#include "tools/vesk-preview/ShowWarnings.h"

namespace {

void finish(MusicPlayer& music) {
    music.release();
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
    // The engine's own soundtrack steps, on SDL's silent driver: the same files are refused
    // with the same lines, and no sound card or display is needed.
    MusicPlayer music;
    const bool musicOpened = music.open(show.musicFile());
    if (!show.prepare()) {
        finish(music);
        return 1;
    }
    // The engine starts playback whatever happened before, so a show whose music did not
    // open gets the mixer's refusal too; music that opened need not play here.
    if (!musicOpened) music.play(0);
    for (const std::string& warning : showWarnings(show, show.displaySettings())) {
        std::fprintf(stderr, "%s\n", warning.c_str());
    }
    std::fflush(stderr);
    finish(music);
    return 0;
}
