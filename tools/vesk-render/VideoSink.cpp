#include "tools/vesk-render/VideoSink.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

VideoSink::VideoSink(const std::string& ffmpeg, const VideoFormat& format, const VideoJob& job)
    : ffmpeg(ffmpeg), format(format), job(job), video(job.output) {
    // video keeps the final name while ffmpeg gets the part name; this-> is needed because the
    // parameter hides the member.
    this->job.output = partName(video);
}

// out/show.mp4 becomes out/.show.mp4.part. Staying in the same folder lets finish() rename it into
// place without copying.
std::string VideoSink::partName(const std::string& video) {
    const size_t slash = video.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    return video.substr(0, nameStart) + "." + video.substr(nameStart) + ".part";
}

bool VideoSink::start() {
    started = process.start(ffmpeg, FfmpegCommand::arguments(format, job));
    return started;
}

bool VideoSink::encode(Frame& frame) {
    // GL reads the bottom row first; a video starts at the top.
    const size_t rowBytes = static_cast<size_t>(job.width) * 3;
    frame.encoded.resize(frame.rgb.size());
    for (int y = 0; y < job.height; ++y) {
        // At height 1080, output row 0 comes from row 1079.
        const size_t from = static_cast<size_t>(job.height - 1 - y) * rowBytes;
        std::memcpy(&frame.encoded[static_cast<size_t>(y) * rowBytes], &frame.rgb[from], rowBytes);
    }
    return true;
}

bool VideoSink::commit(const Frame& frame) {
    // When ffmpeg stops reading it has failed; finish() tells why.
    return process.write(frame.encoded.data(), frame.encoded.size());
}

bool VideoSink::finish(bool complete) {
    // An incomplete drawing still waits for ffmpeg here, before its file is removed.
    const bool encoded = started && process.finish();
    if (encoded && complete) {
        if (std::rename(job.output.c_str(), video.c_str()) == 0) return true;
        std::fprintf(stderr, "vesk-render: cannot write %s: %s\n", video.c_str(),
                     std::strerror(errno));
    }
    // Reached after a failed rename too, so the part file goes in each failing case.
    unlink(job.output.c_str());
    return false;
}

void VideoSink::abandon() {
    // ffmpeg is stopped first, so it is not still writing when the file is removed.
    if (started) process.stop();
    unlink(job.output.c_str());
}
