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

// The soundtrack's part that goes with the frames, or, for a show without music, a
// silent track of the same length: some players and sites refuse a video without sound.
// The silent source's description is fixed text; no name from outside reaches it.
void addSoundInput(const VideoJob& job, std::vector<std::string>& args) {
    if (job.music.empty()) {
        args.insert(args.end(), {"-f", "lavfi", "-t", decimal(job.seconds), "-i",
                                 "anullsrc=channel_layout=stereo:sample_rate=48000"});
        return;
    }
    args.insert(args.end(), {"-ss", decimal(job.musicFromSeconds), "-t", decimal(job.seconds), "-i",
                             "file:" + job.music});
}

}  // namespace

std::vector<std::string> FfmpegCommand::arguments(const VideoFormat& format, const VideoJob& job) {
    std::vector<std::string> args = {"-hide_banner", "-nostdin", "-loglevel", "error", "-y"};
    args.insert(args.end(), {"-f", "rawvideo", "-pixel_format", "rgb24", "-video_size",
                             std::to_string(job.width) + "x" + std::to_string(job.height),
                             "-framerate", std::to_string(job.fps), "-i", "pipe:3"});
    addSoundInput(job, args);
    args.insert(args.end(), {"-map", "0:v", "-map", "1:a"});
    args.insert(args.end(), {"-c:v", format.videoCodec, "-crf",
                             std::to_string(crfFor(format, job.quality)), "-pix_fmt", "yuv420p"});
    for (const char* const* option = format.videoOptions; *option != nullptr; ++option) {
        args.emplace_back(*option);
    }
    addAudio(format, job, args);
    args.insert(args.end(), {"-f", format.muxer, "file:" + job.output});
    return args;
}

int FfmpegCommand::crfFor(const VideoFormat& format, int quality) {
    const int crf = (format.maxCrf * (100 - quality) + 50) / 100;
    return crf < format.minCrf ? format.minCrf : crf;
}
