#include "tools/vesk-render/Interruption.h"

#include <signal.h>

namespace {

// The one piece of global state here: a signal handler can reach nothing else, and
// sig_atomic_t is the only kind of object it may safely write.
volatile sig_atomic_t caughtSignal = 0;

struct Watched {
    int number;
    const char* name;
};
// SIGHUP too: a closed terminal would otherwise end the render with ffmpeg left
// finishing a hidden part file.
const Watched kWatched[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

void remember(int number) {
    caughtSignal = number;
}

}  // namespace

void Interruption::watch() {
    struct sigaction action {};
    action.sa_handler = remember;
    sigemptyset(&action.sa_mask);
    // Restarted calls: the loops look at the flag, so no library call needs to see EINTR.
    action.sa_flags = SA_RESTART;
    for (const Watched& watched : kWatched) sigaction(watched.number, &action, nullptr);
}

bool Interruption::caught() {
    return caughtSignal != 0;
}

int Interruption::exitStatus() {
    return 128 + caughtSignal;
}

const char* Interruption::signalName() {
    for (const Watched& watched : kWatched) {
        if (watched.number == caughtSignal) return watched.name;
    }
    return "";
}
