#pragma once

#include <cstdint>
#include <string>

// What vesk-render was asked to do. Times are milliseconds of show time.
struct RenderOptions {
    std::string out;      // frame folder, or the one picture's file with --at
    int32_t fps = 60;     // frames per second of show time, 1..1000
    bool single = false;  // --at: one frame
    uint32_t atMs = 0;
    bool hasFrom = false;  // else from the script's start time
    uint32_t fromMs = 0;
    bool hasTo = false;  // else up to the script's end time
    uint32_t toMs = 0;
};

// Reads the command line; false after a one-line reason on stderr.
bool parseRenderOptions(int argc, char** argv, RenderOptions& options);
void printRenderUsage();
