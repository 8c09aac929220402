#pragma once

#include <string>
#include <vector>

#include "tools/vesk-render/VideoFormat.h"

// One video for ffmpeg to make: raw RGB frames arriving on its descriptor 3, top row
// first, and the part of the soundtrack that goes with them.
struct VideoJob {
    int width = 0;
    int height = 0;
    int fps = 0;
    int quality = 0;              // 0 smallest .. 100 best
    std::string music;            // empty: a silent sound track
    double musicFromSeconds = 0;  // where in the soundtrack the first frame is
    double seconds = 0;           // the video's length
    std::string output;           // the file ffmpeg writes
};

// ffmpeg's arguments, without the program name. File names are passed with ffmpeg's
// "file:" prefix, so a name that looks like a protocol, an option or a pattern is still
// just a file name.
class FfmpegCommand {
public:
    static std::vector<std::string> arguments(const VideoFormat& format, const VideoJob& job);
    // 0..100 onto the codec's constant-quality scale, where 0 is best, kept at or above
    // the format's minCrf.
    static int crfFor(const VideoFormat& format, int quality);
};
