#include "platform/MusicStart.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>

#include "web/WebMusic.h"

namespace {

bool refuse(const char* what, const char* reason) {
    std::fprintf(stderr, "%s%s\n", what, reason);
    std::fflush(stderr);
    return false;
}

}  // namespace

// The browser's mixer throws on a missing music instead of refusing it; this is the
// desktop mixer's refusal.
bool MusicStart::play(Mix_Music* music) {
    if (music == nullptr) return refuse("Unable to play music: ", "music parameter was NULL");
    if (Mix_PlayMusic(music, 1) < 0) return refuse("Unable to play music: ", SDL_GetError());
    return true;
}

bool MusicStart::seek(double seconds) {
    if (!WebMusic::seek(seconds)) {
        return refuse("Unable to set music start position: ", SDL_GetError());
    }
    return true;
}
