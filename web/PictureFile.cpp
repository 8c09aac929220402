#include "platform/PictureFile.h"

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

// SDL_image's own words, which the native engine prints.
bool refuse(const char* reason, const char* file) {
    std::fprintf(stderr, "Unable to load an image: %s%s\n", reason, file);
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
    record = TextureUpload::placement(width, height);
    if (upload && TextureUpload::fitsInTexture(file, record)) {
        const std::vector<unsigned char> texels = stagedTexels(pixels, width, height, record);
        record.texture = TextureUpload::createTexture(record, texels.data(), filter, wrap);
    }
    stbi_image_free(pixels);
    return true;
}
