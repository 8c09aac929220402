#include "web/PictureFile.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "resources/TextureUpload.h"

// Emscripten's stb_image library (linked with -sSTB_IMAGE=1), called directly.
extern "C" {
unsigned char* stbi_load(const char* file, int* width, int* height, int* channels, int wanted);
void stbi_image_free(void* pixels);
}

namespace {

constexpr int kRgba = 4;
// The texture sides the engine accepts natively (SDL rectangles address 16 bits).
constexpr int kMaxPictureSide = 32768;

// SDL_image's own words, which the native engine prints.
bool refuse(const char* reason, const char* file) {
    std::fprintf(stderr, "Unable to load an image: %s%s\n", reason, file);
    std::fflush(stderr);
    return false;
}

bool fitsInTexture(const char* file, const ImageRecord& record) {
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    const int largest = driverMax < kMaxPictureSide ? driverMax : kMaxPictureSide;
    if (record.width <= largest && record.height <= largest) return true;
    std::fprintf(stderr, "Unable to load an image: %s needs a %dx%d texture, larger than %d\n",
                 file, record.width, record.height, largest);
    std::fflush(stderr);
    return false;
}

// The picture's rows into the texture's, last row first: OpenGL's first row is the
// bottom one.
std::vector<unsigned char> stagedTexels(const unsigned char* pixels, int width, int height,
                                        const ImageRecord& record) {
    std::vector<unsigned char> texels(static_cast<size_t>(record.width) * record.height * kRgba, 0);
    const size_t rowBytes = static_cast<size_t>(width) * kRgba;
    for (int i = 0; i < height; ++i) {
        std::memcpy(&texels[static_cast<size_t>(height - 1 - i) * record.width * kRgba],
                    pixels + i * rowBytes, rowBytes);
    }
    return texels;
}

}  // namespace

bool PictureFile::load(const char* file, int filter, int wrap, bool upload, ImageRecord& record) {
    std::FILE* probe = std::fopen(file, "rb");
    if (probe == nullptr) return refuse("Couldn't open ", file);
    std::fclose(probe);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file, &width, &height, &channels, kRgba);
    if (pixels == nullptr) return refuse("Unsupported image format", "");
    record = ImageRecord{};
    record.width = TextureUpload::nextPowerOfTwo(width);
    record.height = TextureUpload::nextPowerOfTwo(height);
    record.s1 = static_cast<float>(width) / static_cast<float>(record.width);
    record.t1 = static_cast<float>(height) / static_cast<float>(record.height);
    if (upload && fitsInTexture(file, record)) {
        const std::vector<unsigned char> texels = stagedTexels(pixels, width, height, record);
        glEnable(GL_TEXTURE_2D);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        TextureUpload::setTextureParameters(filter, wrap);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, record.width, record.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texels.data());
        record.texture = texture;
    }
    stbi_image_free(pixels);
    return true;
}
