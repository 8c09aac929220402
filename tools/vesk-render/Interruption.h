#pragma once

// Ctrl-C, kill and timeout while vesk-render draws. SDL turns SIGINT and SIGTERM into
// quit events, which an offline render never reads; these handlers replace SDL's, so the
// frame loops can stop within a frame, clean up and end with the status a shell expects.
class Interruption {
public:
    // Installs the handlers; call after SDL_Init, which installs its own.
    static void watch();
    // True once one of the watched signals has arrived.
    static bool caught();
    // 128 + the signal's number, as a shell reports a process the signal ended.
    static int exitStatus();
    // "SIGINT", "SIGTERM" or "SIGHUP"; empty when none has arrived.
    static const char* signalName();
};
