#include "app/SdlExit.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdlib>

#include "platform/DiagnosticsBox.h"

void exitAfterSdl(int status) {
    // The mixer counts its openings; each one needs its close before the device goes.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
        Mix_HaltMusic();
        while (Mix_QuerySpec(&frequency, &format, &channels) != 0) Mix_CloseAudio();
    }
    SDL_Quit();
    showKeptDiagnostics(status);
    std::exit(status);
}
