#include "resources/TextureUpload.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include "web/WebGlSubstitutes.h"
#endif

// The browser build decodes and uploads pictures without SDL surfaces (web/PictureFile):
// Emscripten's surfaces are canvases, which premultiply alpha.
#ifndef __EMSCRIPTEN__
namespace {

// Staging surfaces hold R, G, B, A bytes in memory order, which is what GL_RGBA reads.
constexpr Uint32 kRedMask = 0x000000FF;
constexpr Uint32 kGreenMask = 0x0000FF00;
constexpr Uint32 kBlueMask = 0x00FF0000;
constexpr Uint32 kAlphaMask = 0xFF000000;
constexpr int kStagingDepth = 32;

// SDL rectangles address rows with 16 bits.
constexpr int kMaxPictureSide = 32768;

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

// A picture larger than the driver's largest texture cannot be uploaded; the store keeps
// it under its name like one whose staging surface failed, with no texture.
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

}  // namespace
#endif

int TextureUpload::nextPowerOfTwo(int n) {
    int value = 1;
    while (value < n && value <= (1 << 29)) value *= 2;
    return value;
}

void TextureUpload::setTextureParameters(int filter, int wrap) {
#ifdef __EMSCRIPTEN__
    wrap = WebGlSubstitutes::wrapMode(wrap);
#endif
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

#ifndef __EMSCRIPTEN__
ImageRecord TextureUpload::uploadSurface(const char* file, SDL_Surface* source, int filter,
                                         int wrap) {
    ImageRecord record;
    record.width = nextPowerOfTwo(source->w);
    record.height = nextPowerOfTwo(source->h);
    record.s1 = static_cast<float>(source->w) / static_cast<float>(record.width);
    record.t1 = static_cast<float>(source->h) / static_cast<float>(record.height);
    if (!fitsInTexture(file, record)) return record;  // no texture: name 0
    SDL_Surface* staging =
        SDL_CreateRGBSurface(SDL_SWSURFACE, record.width, record.height, kStagingDepth, kRedMask,
                             kGreenMask, kBlueMask, kAlphaMask);
    if (staging == nullptr) {  // no texture: name 0
        std::fprintf(stderr, "Unable to load an image: %s: %s\n", file, SDL_GetError());
        std::fflush(stderr);
        return record;
    }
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
#endif
