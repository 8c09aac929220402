#include "resources/ResourceStore.h"

#include <GL/gl.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Staging surfaces hold R, G, B, A bytes in memory order, which is what GL_RGBA reads.
constexpr Uint32 kRedMask = 0x000000FF;
constexpr Uint32 kGreenMask = 0x0000FF00;
constexpr Uint32 kBlueMask = 0x00FF0000;
constexpr Uint32 kAlphaMask = 0xFF000000;
constexpr int kStagingDepth = 32;

// The largest buffer side we create, whatever the driver allows: a 4096 RGBA buffer is
// already 64 MB, and nothing the window shows can use more.
constexpr int kMaxBufferSize = 4096;
constexpr int kMaxPictureSide = 32768;
// Rows of zeros uploaded per call while a new buffer is cleared.
constexpr int kClearStripRows = 64;

// Smallest power of two at least n (1 for any n of 1 or less), without overflowing.
int nextPowerOfTwo(int n) {
    int value = 1;
    while (value < n && value <= (1 << 29)) value *= 2;
    return value;
}

void setTextureParameters(int filter, int wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Copies the picture into the staging surface upside down, so that its top row ends up
// last in memory: OpenGL's first texture row is the bottom one.
void copyRowsFlipped(SDL_Surface* source, SDL_Surface* staging) {
    const Uint32 savedFlags = source->flags & (SDL_SRCALPHA | SDL_RLEACCELOK);
    const Uint8 savedAlpha = source->format->alpha;
    const bool blended = (source->flags & SDL_SRCALPHA) != 0;
    // With blending on, a blit would mix the picture into the transparent staging pixels
    // instead of taking its alpha channel as it is.
    if (blended) SDL_SetAlpha(source, 0, 0);
    for (int i = 0; i < source->h; ++i) {
        SDL_Rect from{0, static_cast<Sint16>(i), static_cast<Uint16>(source->w), 1};
        SDL_Rect to{0, static_cast<Sint16>(source->h - 1 - i), static_cast<Uint16>(source->w), 1};
        SDL_UpperBlit(source, &from, staging, &to);
    }
    if (blended) SDL_SetAlpha(source, savedFlags, savedAlpha);
}

// A picture larger than the driver's largest texture cannot be uploaded; it is kept
// under its name like one whose staging surface failed, with no texture. Rows are also
// addressed with SDL's 16-bit rectangles, which reach 32768 rows at most.
bool fitsInTexture(const char* file, const ImageRecord& record) {
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    const int largest = std::min(static_cast<int>(driverMax), kMaxPictureSide);
    if (record.width <= largest && record.height <= largest) return true;
    std::fprintf(stderr, "Unable to load an image: %s needs a %dx%d texture, larger than %d\n",
                 file, record.width, record.height, largest);
    std::fflush(stderr);
    return false;
}

ImageRecord uploadSurface(const char* file, SDL_Surface* source, int filter, int wrap) {
    ImageRecord record;
    record.width = nextPowerOfTwo(source->w);
    record.height = nextPowerOfTwo(source->h);
    record.s1 = static_cast<float>(source->w) / static_cast<float>(record.width);
    record.t1 = static_cast<float>(source->h) / static_cast<float>(record.height);
    if (!fitsInTexture(file, record)) return record;  // registered without a texture: name 0
    SDL_Surface* staging =
        SDL_CreateRGBSurface(SDL_SWSURFACE, record.width, record.height, kStagingDepth, kRedMask,
                             kGreenMask, kBlueMask, kAlphaMask);
    if (staging == nullptr) return record;  // registered without a texture: name 0
    copyRowsFlipped(source, staging);

    glEnable(GL_TEXTURE_2D);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters(filter, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, record.width, record.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, staging->pixels);
    record.texture = texture;
    SDL_FreeSurface(staging);
    return record;
}

GLenum bufferFormat(int components) {
    switch (components) {
        case 1:
            return GL_ALPHA;
        case 4:
            return GL_RGBA;
        default:
            return GL_RGB;
    }
}

// Sizes outside 1 .. the largest texture we can make are brought into that range, so a
// layer that shows or captures the buffer always has a real texture to work with.
int usableBufferSize(const char* name, int size) {
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverMax);
    const int largest = std::max(1, std::min(static_cast<int>(driverMax), kMaxBufferSize));
    const int usable = std::clamp(size, 1, largest);
    if (usable != size) {
        std::fprintf(stderr, "Buffer '%s' cannot have size %d, using %d\n", name, size, usable);
        std::fflush(stderr);
    }
    return usable;
}

// A new buffer starts as zeros (transparent black) rather than whatever the driver's
// memory held, so a buffer shown before its first capture, or the part of it a capture
// cannot reach, looks the same on every machine.
void clearBoundTexture(int size, GLenum format) {
    const int stripRows = std::min(size, kClearStripRows);
    std::vector<unsigned char> zeros(static_cast<size_t>(size) * 4 * stripRows, 0);
    for (int row = 0; row < size; row += stripRows) {
        const int rows = std::min(stripRows, size - row);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, size, rows, format, GL_UNSIGNED_BYTE,
                        zeros.data());
    }
}

}  // namespace

bool ResourceStore::loadImage(const char* name, const char* file, int filter, int wrap) {
    SDL_Surface* surface = IMG_Load(file);
    if (surface == nullptr) {
        std::fprintf(stderr, "Unable to load an image: %s\n", SDL_GetError());
        std::fflush(stderr);
        return false;
    }
    names.emplace_back(name);
    records.push_back(uploadSurface(file, surface, filter, wrap));
    SDL_FreeSurface(surface);
    return true;
}

bool ResourceStore::createBuffer(const char* name, int size, int components, int filter, int wrap) {
    const int side = usableBufferSize(name, size);
    const GLenum format = bufferFormat(components);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setTextureParameters(filter, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, format, side, side, 0, format, GL_UNSIGNED_BYTE, nullptr);
    clearBoundTexture(side, format);

    ImageRecord record;
    record.texture = texture;
    record.s1 = 1.0f;
    record.t1 = 1.0f;
    record.width = side;
    record.height = side;
    names.emplace_back(name);
    records.push_back(record);
    return true;
}

ImageRecord ResourceStore::findImage(const char* name) const {
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) return records[i];
    }
    std::fprintf(stderr, "Image '%s' not declared in Resources block\n", name);
    std::fflush(stderr);
    return ImageRecord{};
}
