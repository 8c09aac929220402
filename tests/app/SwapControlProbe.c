/* Loaded into a program under test with LD_PRELOAD: writes every GL attribute the
   program asks SDL for, each video mode it sets, and what the driver then reports for
   swap control, to the file VESK_PROBE_FILE names, and passes each call on to SDL. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static void note(const char* format, int a, int b) {
    const char* path = getenv("VESK_PROBE_FILE");
    FILE* file = path != NULL ? fopen(path, "a") : NULL;
    if (file == NULL) return;
    fprintf(file, format, a, b);
    fclose(file);
}

int SDL_GL_SetAttribute(SDL_GLattr attribute, int value) {
    int (*real)(SDL_GLattr, int) =
        (int (*)(SDL_GLattr, int))dlsym(RTLD_NEXT, "SDL_GL_SetAttribute");
    note("set attribute %d %d\n", (int)attribute, value);
    return real(attribute, value);
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    SDL_Surface* (*real)(int, int, int, Uint32) =
        (SDL_Surface * (*)(int, int, int, Uint32)) dlsym(RTLD_NEXT, "SDL_SetVideoMode");
    int (*get)(SDL_GLattr, int*) =
        (int (*)(SDL_GLattr, int*))dlsym(RTLD_NEXT, "SDL_GL_GetAttribute");
    SDL_Surface* surface = real(width, height, bpp, flags);
    int swap = -1;
    const int asked = surface != NULL ? get(SDL_GL_SWAP_CONTROL, &swap) : -1;
    note("video mode %d %d\n", width, height);
    note("driver swap control %d (query %d)\n", swap, asked);
    return surface;
}
