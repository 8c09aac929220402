#include "web/StbPicture.h"

#include <cstring>

#include "platform/WholeFile.h"
#include "stb_image.h"

namespace {

constexpr int kRgba = 4;
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// IHDR's colour types that a tRNS chunk can go with.
constexpr int kPngGrey = 0;
constexpr int kPngRgb = 2;
constexpr int kPngPalette = 3;
// Where a BMP's fields lie from the start of the file; the masks of BI_BITFIELDS follow
// a 40-byte header and lie at the same place in the longer headers.
constexpr size_t kBmpBitsPerPixelAt = 28;
constexpr size_t kBmpCompressionAt = 30;
constexpr size_t kBmpMasksAt = 54;
constexpr uint32_t kBmpPlain = 0;
constexpr uint32_t kBmpBitFields = 3;
constexpr uint32_t kBmpPlainMasks[3] = {0x7C00, 0x03E0, 0x001F};  // x1555
constexpr uint32_t kBmp565Masks[3] = {0xF800, 0x07E0, 0x001F};

// A named pipe would hold the open until a writer came and a device may never end, so
// only a file is read.
bool readWhole(const char* file, std::vector<unsigned char>& bytes, std::string& reason) {
    switch (WholeFile::read(file, WholeFile::kAnyLength, bytes)) {
        case WholeFile::Result::Read:
            return true;
        case WholeFile::Result::NotAFile:
            reason = "it is not a file";
            return false;
        case WholeFile::Result::Folder:
            reason = "it is a folder";
            return false;
        default:
            return false;
    }
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A palette's tRNS lists the alphas of its first entries; the entries after the list
// are opaque.
bool hasOneTransparentEntry(const unsigned char* alphas, uint32_t count) {
    int transparent = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (alphas[i] == 0) ++transparent;
        else if (alphas[i] != 255) return false;
    }
    return transparent == 1;
}

// Whether a PNG's transparency is a colour key in SDL_image: a grey or RGB picture's
// tRNS always, a palette's when it makes exactly one entry transparent and leaves the
// others opaque. The engine's copy of a keyed surface into its texture skips the keyed
// pixels, so they stay transparent black rather than keeping their colour. (Of a grey
// picture SDL_image makes a surface of false colours; the page gives its keyed pixels
// what the other keyed kinds get. Of a 16-bit picture's key it takes the wrong byte; the
// page keys the pixels that equal the key in all 16 bits, as the format says.)
bool hasColourKey(const std::vector<unsigned char>& bytes) {
    if (bytes.size() < 33 || std::memcmp(bytes.data(), kPngSignature, 8) != 0) return false;
    const int colourType = bytes[8 + 8 + 9];  // IHDR comes first, colour type at 9
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = bigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) return false;
        const unsigned char* data = &bytes[at + 8];
        if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) return false;
        if (std::memcmp(&bytes[at + 4], "tRNS", 4) == 0) {
            if (colourType == kPngGrey || colourType == kPngRgb) return true;
            return colourType == kPngPalette && hasOneTransparentEntry(data, length);
        }
        at += 12 + length;
    }
    return false;
}

uint32_t littleEndian(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// The red, green and blue masks of a 16-bit BMP's pixels; false for any other picture.
bool bmp16Masks(const std::vector<unsigned char>& bytes, uint32_t masks[3]) {
    if (bytes.size() < kBmpMasksAt + 12 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    if (littleEndian(&bytes[kBmpBitsPerPixelAt], 2) != 16) return false;
    const uint32_t compression = littleEndian(&bytes[kBmpCompressionAt], 4);
    for (int c = 0; c < 3; ++c) {
        masks[c] = compression == kBmpBitFields ? littleEndian(&bytes[kBmpMasksAt + 4 * c], 4)
                                                : kBmpPlainMasks[c];
    }
    return compression == kBmpPlain || compression == kBmpBitFields;
}

int bitCount(uint32_t mask) {
    int bits = 0;
    for (; mask != 0; mask &= mask - 1) ++bits;
    return bits;
}

}  // namespace

void StbPicture::keyOut(const std::vector<unsigned char>& bytes) {
    if (!hasColourKey(bytes)) return;
    for (size_t i = 0; i < rgba.size(); i += kRgba) {
        if (rgba[i + 3] == 0) std::memset(&rgba[i], 0, kRgba);
    }
}

void StbPicture::widenAsSdl(const std::vector<unsigned char>& bytes) {
    uint32_t masks[3];
    if (!bmp16Masks(bytes, masks)) return;
    if (std::memcmp(masks, kBmp565Masks, sizeof masks) == 0) return;
    for (int c = 0; c < 3; ++c) {
        const int bits = bitCount(masks[c]);
        if (bits == 0 || bits >= 8) continue;
        const unsigned char kept = static_cast<unsigned char>(0xFF << (8 - bits));
        for (size_t i = c; i < rgba.size(); i += kRgba) rgba[i] &= kept;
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
    keyOut(bytes);
    widenAsSdl(bytes);
    return Result::Loaded;
}
