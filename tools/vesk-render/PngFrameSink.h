#pragma once

#include <string>

#include "tools/vesk-render/FrameSink.h"

// Numbered PNG files in a folder: frame-000000.png and on, by frame number.
class PngFrameSink : public FrameSink {
public:
    PngFrameSink(const std::string& folder, int width, int height)
        : folder(folder), width(width), height(height) {}

    bool encode(Frame& frame) override;
    bool commit(const Frame& frame) override;

    static std::string fileName(uint64_t frame);
    // Writes bytes to path whole; on failure prints why and leaves no file behind.
    static bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

private:
    std::string folder;
    int width;
    int height;
};
