// exitAfterSdl, in a child process: by the time the process exit runs its handlers, the
// mixer and SDL must be down, and the status must be the one asked for.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "app/SdlExit.h"

namespace {

const int kStillRunning = 99;  // status of a child whose exit found audio or SDL still up

void checkEverythingStopped() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    const bool mixerOpen = Mix_QuerySpec(&frequency, &format, &channels) != 0;
    if (mixerOpen || SDL_WasInit(SDL_INIT_EVERYTHING) != 0) _exit(kStillRunning);
}

// Runs start in a child, then exitAfterSdl(status); gives the child's exit status.
int exitStatusAfter(void (*start)(), int status) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        start();
        std::atexit(checkEverythingStopped);
        exitAfterSdl(status);
    }
    int childStatus = 0;
    if (child < 0 || waitpid(child, &childStatus, 0) != child) return -1;
    return WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : -1;
}

TEST(SdlExitTest, StopsTheMixerAndSdlBeforeExitingWithTheStatus) {
    struct ExitCase {
        const char* what;
        void (*start)();
        int status;
    };
    const ExitCase cases[] = {
        {"nothing started", [] {}, 0},
        {"SDL without audio", [] { SDL_Init(SDL_INIT_TIMER); }, 1},
        {"audio device open",
         [] {
             SDL_Init(SDL_INIT_AUDIO);
             Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096);
         },
         0},
        {"audio device opened twice",
         [] {
             SDL_Init(SDL_INIT_AUDIO);
             Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096);
             Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096);
         },
         3},
    };
    for (const ExitCase& c : cases) {
        EXPECT_EQ(exitStatusAfter(c.start, c.status), c.status) << c.what;
    }
}

}  // namespace
