/*
 * Saves one RGB picture through libpng's simplified API, where a single call creates, writes and
 * closes the file.
 */
#include "tools/vesk-render/PngFile.h"

#include <png.h>

#include <cstdio>

bool writeRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    // The signs are tested first, since a negative size would turn huge as size_t. A buffer larger
    // than needed passes.
    if (width <= 0 || height <= 0 ||
        rgb.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
        std::fprintf(stderr, "vesk-render: no picture to write to %s\n", path.c_str());
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // The row stride of 0 means tightly packed rows.
    if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "vesk-render: cannot write %s: %s\n", path.c_str(), image.message);
        return false;
    }
    return true;
}
