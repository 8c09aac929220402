/*
 * Works out how a picture sits in a power-of-two texture and uploads its texels to OpenGL. The
 * record from placement carries the rounded sides that fitsInTexture compares with the limit and
 * createTexture allocates, so all three must see the same record.
 */
#include "resources/TextureUpload.h"

#include <algorithm>
#include <cstdio>

#include "platform/GlDifferences.h"

namespace {

// The largest texture side accepted whatever the driver allows (SDL rectangles, which
// stage the desktop's pictures, address rows with 16 bits).
constexpr int kMaxPictureSide = 32768;

}  // namespace

int TextureUpload::nextPowerOfTwo(int n) {
    // The guard lets the last doubling reach 2^30; one more would overflow int.
    int value = 1;
    while (value < n && value <= (1 << 29)) value *= 2;
    return value;
}

void TextureUpload::setTextureParameters(int filter, int wrap) {
    wrap = GlDifferences::textureWrap(wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // The minifying default expects mipmaps, and createTexture uploads only level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

ImageRecord TextureUpload::placement(int width, int height) {
    ImageRecord record;
    record.width = nextPowerOfTwo(width);
    record.height = nextPowerOfTwo(height);
    // A 300x200 picture gets a 512x256 texture, with s1 = 300/512 = 0.586 and t1 = 200/256 =
    // 0.781.
    record.s1 = static_cast<float>(width) / static_cast<float>(record.width);
    record.t1 = static_cast<float>(height) / static_cast<float>(record.height);
    return record;
}

bool TextureUpload::fitsInTexture(const char* file, const ImageRecord& record) {
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    const int largest = std::min(static_cast<int>(driverMax), kMaxPictureSide);
    if (record.width <= largest && record.height <= largest) return true;
    std::fprintf(stderr, "Unable to load an image: %s needs a %dx%d texture, larger than %d\n",
                 file, record.width, record.height, largest);
    std::fflush(stderr);
    return false;
}

GLuint TextureUpload::createTexture(const ImageRecord& record, const void* texels, int filter,
                                    int wrap) {
    glEnable(GL_TEXTURE_2D);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters(filter, wrap);
    // Reads width * height * 4 bytes of the record's rounded sides, so texels must include the
    // padding around the picture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, record.width, record.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels);
    return texture;
}
