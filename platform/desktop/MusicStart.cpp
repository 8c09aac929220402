#include "platform/MusicStart.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>

namespace {

bool refuse(const char* what) {
    std::fprintf(stderr, "%s%s\n", what, SDL_GetError());
    std::fflush(stderr);
    return false;
}

}  // namespace

bool MusicStart::play(Mix_Music* music) {
    if (Mix_PlayMusic(music, 1) < 0) return refuse("Unable to play music: ");
    return true;
}

// Some decoders seek relative to the current position; from the beginning, the position
// counts from the start of the music.
bool MusicStart::seek(double seconds) {
    Mix_RewindMusic();
    if (Mix_SetMusicPosition(seconds) < 0) return refuse("Unable to set music start position: ");
    return true;
}
