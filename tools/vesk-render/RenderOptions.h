#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// What vesk-render was asked to do, as read from the command line. Times stay as
// written until the show's tempo is known (timesFor).
struct RenderOptions {
    enum class Mode { Help, Frames, Video, Still, Discard };
    static constexpr int32_t kDefaultFps = 60;
    static constexpr int32_t kMaxFps = 1000;
    static constexpr int32_t kDefaultQuality = 65;
    static constexpr int32_t kMaxQuality = 100;

    Mode mode = Mode::Help;
    std::string out;    // --out: frame folder, or the picture with --at
    std::string video;  // --video FILE
    int32_t fps = kDefaultFps;
    int32_t quality = kDefaultQuality;  // 0 smallest .. 100 best
    bool quick = false;                 // --at alone, without the frames before it
    bool wholeCatchUp = false;          // --full-catch-up: earlier frames drawn whole
    std::string at, from, to;           // TIME texts; empty when not given
    int32_t width = 0;                  // --size in pixels; 0: the show's own size
    int32_t height = 0;
};

// Show times in milliseconds, read from the options' TIME texts.
struct RenderTimes {
    bool hasFrom = false;  // else the show's start
    uint32_t fromMs = 0;
    bool hasTo = false;  // else the show's end
    uint32_t toMs = 0;
    uint32_t atMs = 0;
};

// Reads the command line; false after a one-line reason on stderr.
bool parseRenderOptions(int argc, char** argv, RenderOptions& options);
// Reads the TIME texts at the show's tempo; false after a one-line reason on stderr.
bool readRenderTimes(const RenderOptions& options, float tempo, RenderTimes& times);
// The usage lines alone, for a call without arguments.
void printRenderUsage(std::FILE* stream);
// The usage and what each mode gives, on stdout.
void printRenderHelp();
