#include "tools/vesk-render/VideoFormat.h"

#include <cctype>

namespace {

// Fast enough to encode beside the drawing on two cores, at a quality the constant
// rate factor, not the preset, decides. The profile is named so that x264 refuses,
// rather than quietly leaves, the one every player decodes.
const char* const kH264Options[] = {"-preset", "superfast", "-profile:v", "high", nullptr};
// VP9 at its realtime speeds; -b:v 0 makes -crf a constant quality, not a cap.
const char* const kVp9Options[] = {"-b:v", "0",       "-deadline", "realtime", "-cpu-used",
                                   "8",    "-row-mt", "1",         nullptr};

// x264 at crf 0 is lossless, which only its High 4:4:4 Predictive profile can hold, and
// many players cannot decode that: the best H.264 quality is crf 1, in the High profile.
const VideoFormat kFormats[] = {
    {".mp4", "mp4", "libx264", 1, 51, kH264Options, "aac", "192k"},
    {".mkv", "matroska", "libx264", 1, 51, kH264Options, "flac", nullptr},
    {".webm", "webm", "libvpx-vp9", 0, 63, kVp9Options, "libopus", "160k"},
};

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

const VideoFormat* VideoFormat::forFile(const std::string& path) {
    const size_t point = path.rfind('.');
    const size_t slash = path.rfind('/');
    if (point == std::string::npos || (slash != std::string::npos && point < slash)) {
        return nullptr;
    }
    const std::string extension = lowerCase(path.substr(point));
    for (const VideoFormat& format : kFormats) {
        if (extension == format.extension) return &format;
    }
    return nullptr;
}

std::string VideoFormat::knownExtensions() {
    std::string list;
    const size_t count = sizeof kFormats / sizeof kFormats[0];
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) list += i + 1 == count ? " or " : ", ";
        list += kFormats[i].extension;
    }
    return list;
}
