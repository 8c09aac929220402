/*
 * Passes on SDL's process-wide counter and keeps no state of its own.
 */
#include "runtime/ShowClock.h"

#include <SDL/SDL.h>

uint32_t SdlClock::ticks() {
    return SDL_GetTicks();
}
