/* Loaded into a program under test with LD_PRELOAD: writes each call that takes the
   soundtrack, the audio device and SDL down, and the exit with its status, one a line in
   the order made, to the file VESK_PROBE_FILE names, and passes each call on. */
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static void note(const char* what, int value) {
    const char* path = getenv("VESK_PROBE_FILE");
    FILE* file = path != NULL ? fopen(path, "a") : NULL;
    if (file == NULL) return;
    fprintf(file, "%s %d\n", what, value);
    fclose(file);
}

int Mix_HaltMusic(void) {
    int (*real)(void) = (int (*)(void))dlsym(RTLD_NEXT, "Mix_HaltMusic");
    note("halt music", 0);
    return real != NULL ? real() : 0;
}

void Mix_CloseAudio(void) {
    void (*real)(void) = (void (*)(void))dlsym(RTLD_NEXT, "Mix_CloseAudio");
    note("close audio", 0);
    if (real != NULL) real();
}

void SDL_Quit(void) {
    void (*real)(void) = (void (*)(void))dlsym(RTLD_NEXT, "SDL_Quit");
    note("quit SDL", 0);
    if (real != NULL) real();
}

void exit(int status) {
    void (*real)(int) = (void (*)(int))dlsym(RTLD_NEXT, "exit");
    note("exit", status);
    if (real != NULL) real(status);
    _exit(status);
}
