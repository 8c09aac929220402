/*
 * Opens a picture, compares its first bytes with three signatures and hands it to the matching
 * decoder. The source is closed here on each path after a successful open, so the decoders leave
 * it open.
 */
#include <cstring>

#include "BmpDecode.h"
#include "JpegDecode.h"
#include "PngDecode.h"
#include "SDL_image.h"

namespace {

// The format is told by the file's first bytes, as SDL_image does, not by its name.
bool startsWith(SDL_RWops* source, const char* signature) {
    const int length = static_cast<int>(std::strlen(signature));
    // A signature may have at most 8 bytes and no zero byte, since strlen measures it.
    char head[8] = {0};
    const int start = SDL_RWtell(source);
    const bool same = SDL_RWread(source, head, 1, length) == length &&
                      std::memcmp(head, signature, length) == 0;
    // Going back lets the next test, or the decoder, begin at the same byte.
    SDL_RWseek(source, start, RW_SEEK_SET);
    return same;
}

}  // namespace

extern "C" DECLSPEC SDL_Surface* SDLCALL IMG_Load(const char* file) {
    SDL_RWops* source = SDL_RWFromFile(file, "rb");
    if (source == nullptr) return nullptr;
    SDL_Surface* picture = nullptr;
    if (startsWith(source, "\x89PNG")) {
        picture = decodePng(source);
    } else if (startsWith(source, "\xFF\xD8\xFF")) {
        picture = decodeJpeg(source);
    } else if (startsWith(source, "BM")) {
        picture = decodeBmp(source);
    } else {
        SDL_SetError("Unsupported image format");
    }
    SDL_RWclose(source);
    return picture;
}
