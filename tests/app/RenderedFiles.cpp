/*
 * Reads files back whole, lists a folder tree as a sorted set, and decodes PNG files through
 * libpng's simplified API.
 */
#include "tests/app/RenderedFiles.h"

#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::set<std::string> folderListing(const std::string& root) {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        names.insert(fs::relative(entry.path(), root).string());
    }
    return names;
}

bool readRgbPng(const std::string& path, RgbPicture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    // Must be set before the size is taken, which depends on it. libpng converts what the file
    // holds to three bytes a pixel, so 512 by 384 pixels need 589824 bytes.
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}
