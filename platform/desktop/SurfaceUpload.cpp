#include "platform/desktop/SurfaceUpload.h"

#include <SDL.h>

#include <cstdio>

#include "resources/TextureUpload.h"

namespace {

// Staging surfaces hold R, G, B, A bytes in memory order, which is what GL_RGBA reads.
constexpr Uint32 kRedMask = 0x000000FF;
constexpr Uint32 kGreenMask = 0x0000FF00;
constexpr Uint32 kBlueMask = 0x00FF0000;
constexpr Uint32 kAlphaMask = 0xFF000000;
constexpr int kStagingDepth = 32;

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

}  // namespace

ImageRecord SurfaceUpload::upload(const char* file, SDL_Surface* source, int filter, int wrap) {
    ImageRecord record = TextureUpload::placement(source->w, source->h);
    if (!TextureUpload::fitsInTexture(file, record)) return record;  // no texture: name 0
    SDL_Surface* staging =
        SDL_CreateRGBSurface(SDL_SWSURFACE, record.width, record.height, kStagingDepth, kRedMask,
                             kGreenMask, kBlueMask, kAlphaMask);
    if (staging == nullptr) {  // no texture: name 0
        std::fprintf(stderr, "Unable to load an image: %s: %s\n", file, SDL_GetError());
        std::fflush(stderr);
        return record;
    }
    copyRowsFlipped(source, staging);
    record.texture = TextureUpload::createTexture(record, staging->pixels, filter, wrap);
    SDL_FreeSurface(staging);
    return record;
}
