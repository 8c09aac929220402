#include "platform/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "platform/RegularFile.h"
#include "platform/desktop/SurfaceUpload.h"

namespace {

void refuse(const char* reason) {
    std::fprintf(stderr, "Unable to load an image: %s\n", reason);
    std::fflush(stderr);
}

}  // namespace

// SDL_image opens the file itself and would wait for a writer on a named pipe, or read a
// device for ever; a missing file or a folder gets SDL_image's own words.
bool PictureFile::load(const char* file, int filter, int wrap, bool upload, ImageRecord& record) {
    if (RegularFile::check(file) == RegularFile::Result::NotAFile) {
        refuse((std::string(file) + " is not a regular file (a named pipe or a device)").c_str());
        return false;
    }
    SDL_Surface* surface = IMG_Load(file);
    if (surface == nullptr) {
        refuse(SDL_GetError());
        return false;
    }
    record = upload ? SurfaceUpload::upload(file, surface, filter, wrap) : ImageRecord{};
    SDL_FreeSurface(surface);
    return true;
}
