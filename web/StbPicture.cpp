#include "web/StbPicture.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/RegularFile.h"
#include "stb_image.h"

namespace {

constexpr int kRgba = 4;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kPngPalette = 3;  // the colour type of IHDR

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A named pipe would hold the open until a writer came and a device may never end, so
// only a file is read.
bool readWhole(const char* file, std::vector<unsigned char>& bytes, std::string& reason) {
    std::FILE* opened = nullptr;
    bool folder = false;
    const RegularFile::Result result = RegularFile::open(file, opened, folder);
    if (result == RegularFile::Result::NotAFile) reason = "it is not a file";
    if (result != RegularFile::Result::Opened) return false;
    const std::unique_ptr<std::FILE, FileCloser> in(opened);
    if (folder) {
        reason = "it is a folder";
        return false;
    }
    unsigned char chunk[1 << 16];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
    return std::ferror(in.get()) == 0;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// SDL_image gives a palette PNG whose tRNS makes exactly one entry transparent and
// leaves the others opaque a colour key instead of an alpha channel, and a keyed pixel
// is never copied into the texture: it stays transparent black, not the entry's colour.
bool hasKeyedPalette(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return false;
    if (bytes[8 + 8 + 9] != kPngPalette) return false;  // IHDR comes first, colour type at 9
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = bigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) return false;
        const unsigned char* data = &bytes[at + 8];
        if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) return false;
        if (std::memcmp(&bytes[at + 4], "tRNS", 4) == 0) {
            int transparent = 0;
            for (uint32_t i = 0; i < length; ++i) {
                if (data[i] == 0) ++transparent;
                else if (data[i] != 255) return false;
            }
            return transparent == 1;
        }
        at += 12 + length;
    }
    return false;
}

}  // namespace

void StbPicture::keyOutTransparentIndex(const std::vector<unsigned char>& bytes) {
    if (!hasKeyedPalette(bytes)) return;
    for (size_t i = 0; i < rgba.size(); i += kRgba) {
        if (rgba[i + 3] == 0) std::memset(&rgba[i], 0, kRgba);
    }
}

StbPicture::Result StbPicture::load(const char* file, std::string& reason) {
    std::vector<unsigned char> bytes;
    reason = "cannot open it";
    if (!readWhole(file, bytes, reason)) return Result::CannotOpen;
    int channels = 0;
    unsigned char* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                  &width, &height, &channels, kRgba);
    if (pixels == nullptr) {
        reason = stbi_failure_reason();
        return Result::CannotDecode;
    }
    rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * kRgba);
    stbi_image_free(pixels);
    keyOutTransparentIndex(bytes);
    return Result::Loaded;
}
