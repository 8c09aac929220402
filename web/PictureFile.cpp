/*
 * Turns a picture file into a placed image record and, on request, a texture: StbPicture decodes
 * the file, TextureUpload sets the record's size, and the rows are flipped into a zeroed buffer
 * from which the texture is made.
 */
#include "platform/PictureFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "resources/TextureUpload.h"
#include "web/StbPicture.h"

namespace {

constexpr int kRgba = 4;

// SDL_image's own words, which the native engine prints.
bool refuse(const char* reason, const char* file) {
    // Nothing separates the two strings, so a reason followed by a file name brings its own
    // trailing space.
    std::fprintf(stderr, "Unable to load an image: %s%s\n", reason, file);
    std::fflush(stderr);
    return false;
}

// The picture's rows into the texture's, last row first: OpenGL's first row is the
// bottom one.
std::vector<unsigned char> stagedTexels(const StbPicture& picture, const ImageRecord& record) {
    std::vector<unsigned char> texels(static_cast<size_t>(record.width) * record.height * kRgba, 0);
    const size_t rowBytes = static_cast<size_t>(picture.width) * kRgba;
    for (int i = 0; i < picture.height; ++i) {
        // Steps by the record's width but copies only the picture's: with 100 x 60 in 128 x 64,
        // row 0 lands at byte 59 * 128 * 4 = 30208, and columns 100 to 127 stay zero.
        std::memcpy(&texels[static_cast<size_t>(picture.height - 1 - i) * record.width * kRgba],
                    &picture.rgba[i * rowBytes], rowBytes);
    }
    return texels;
}

}  // namespace

bool PictureFile::load(const char* file, int filter, int wrap, bool upload, ImageRecord& record) {
    StbPicture picture;
    std::string reason;
    switch (picture.load(file, reason)) {
        case StbPicture::Result::CannotOpen:
            return refuse("Couldn't open ", file);
        case StbPicture::Result::CannotDecode:
            return refuse("Unsupported image format", "");
        default:
            break;
    }
    // Reached only after a successful decode, so a refused file leaves the caller's record
    // untouched.
    record = TextureUpload::placement(picture.width, picture.height);
    if (upload && TextureUpload::fitsInTexture(file, record)) {
        const std::vector<unsigned char> texels = stagedTexels(picture, record);
        record.texture = TextureUpload::createTexture(record, texels.data(), filter, wrap);
    }
    return true;
}
