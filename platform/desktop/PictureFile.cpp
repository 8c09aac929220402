#include "platform/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "platform/desktop/SurfaceUpload.h"

bool PictureFile::load(const char* file, int filter, int wrap, bool upload, ImageRecord& record) {
    SDL_Surface* surface = IMG_Load(file);
    if (surface == nullptr) {
        std::fprintf(stderr, "Unable to load an image: %s\n", SDL_GetError());
        std::fflush(stderr);
        return false;
    }
    record = upload ? SurfaceUpload::upload(file, surface, filter, wrap) : ImageRecord{};
    SDL_FreeSurface(surface);
    return true;
}
