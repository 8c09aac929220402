#pragma once

#include <string>

#include "tools/vesk-render/FfmpegCommand.h"
#include "tools/vesk-render/FfmpegProcess.h"
#include "tools/vesk-render/FrameSink.h"

// A finished video made by the ffmpeg program. ffmpeg writes a hidden file beside the
// video, which becomes the video only once ffmpeg has succeeded: a failed render leaves
// no partial file, and an earlier video of that name stays until a new one is complete.
class VideoSink : public FrameSink {
public:
    // job.output is the video's name; ffmpeg is the program found on PATH.
    VideoSink(const std::string& ffmpeg, const VideoFormat& format, const VideoJob& job);

    // Starts ffmpeg; false after a one-line reason.
    bool start();
    bool encode(Frame& frame) override;
    bool commit(const Frame& frame) override;
    // Waits for ffmpeg and puts the video in place; false, with no file left, when
    // ffmpeg failed or the drawing stopped early (complete false).
    bool finish(bool complete);
    // For an interrupted render: ends ffmpeg before it can finish the part file, and
    // removes that file.
    void abandon();

    // Where ffmpeg writes until it has succeeded: ".NAME.part" in the video's folder.
    static std::string partName(const std::string& video);

private:
    std::string ffmpeg;
    const VideoFormat& format;
    VideoJob job;
    std::string video;
    FfmpegProcess process;
    bool started = false;
};
