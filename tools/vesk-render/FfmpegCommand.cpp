#include "tools/vesk-render/FfmpegCommand.h"

#include <cstdio>

namespace {

std::string decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

void addAudio(const VideoFormat& format, const VideoJob& job, std::vector<std::string>& args) {
    args.insert(args.end(), {"-c:a", format.audioCodec});
    if (format.audioBitrate != nullptr) args.insert(args.end(), {"-b:a", format.audioBitrate});
    // A soundtrack that ends before the range does is followed by silence, so the sound
    // lasts exactly as long as the pictures.
    args.insert(args.end(), {"-af", "apad=whole_dur=" + decimal(job.seconds)});
}

}  // namespace

std::vector<std::string> FfmpegCommand::arguments(const VideoFormat& format, const VideoJob& job) {
    std::vector<std::string> args = {"-hide_banner", "-nostdin", "-loglevel", "error", "-y"};
    args.insert(args.end(), {"-f", "rawvideo", "-pixel_format", "rgb24", "-video_size",
                             std::to_string(job.width) + "x" + std::to_string(job.height),
                             "-framerate", std::to_string(job.fps), "-i", "pipe:3"});
    const bool sound = !job.music.empty();
    if (sound) {
        args.insert(args.end(), {"-ss", decimal(job.musicFromSeconds), "-t", decimal(job.seconds),
                                 "-i", "file:" + job.music});
    }
    args.insert(args.end(), {"-map", "0:v"});
    if (sound) args.insert(args.end(), {"-map", "1:a"});
    args.insert(args.end(), {"-c:v", format.videoCodec, "-crf",
                             std::to_string(crfFor(format, job.quality)), "-pix_fmt", "yuv420p"});
    for (const char* const* option = format.videoOptions; *option != nullptr; ++option) {
        args.emplace_back(*option);
    }
    if (sound) addAudio(format, job, args);
    args.insert(args.end(), {"-f", format.muxer, "file:" + job.output});
    return args;
}

int FfmpegCommand::crfFor(const VideoFormat& format, int quality) {
    return (format.maxCrf * (100 - quality) + 50) / 100;
}
