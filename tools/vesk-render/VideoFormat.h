#pragma once

#include <string>

// What a video file's name asks for: the container, picked by the extension, and the
// codecs that go in it.
struct VideoFormat {
    const char* extension;  // lower case, with its point
    const char* muxer;      // ffmpeg's -f name
    const char* videoCodec;
    int minCrf;  // the best constant quality that stays in a profile common players decode
    int maxCrf;  // the video codec's worst constant quality
    const char* const* videoOptions;  // speed settings; ends with null
    const char* audioCodec;
    const char* audioBitrate;  // null for a lossless codec

    // The format for path's extension, compared without regard to case; null when the
    // extension is none of the known ones.
    static const VideoFormat* forFile(const std::string& path);
    // ".mp4, .mkv or .webm", for messages.
    static std::string knownExtensions();
};
