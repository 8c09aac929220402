#include "BmpDecode.h"

#include "PictureSurface.h"
#include "SDL.h"

namespace {

// Where the fields lie from the start of the file: a 14-byte file header, then the
// picture's header, whose own size comes first.
constexpr int kHeaderSizeAt = 14;
constexpr int kBitsPerPixelAt = 28;
constexpr int kCompressionAt = 30;
constexpr int kAlphaMaskAt = 66;  // in headers of 56 bytes or more
constexpr int kHeadBytes = kAlphaMaskAt + 4;
constexpr Uint32 kPlain = 0;      // BI_RGB
constexpr Uint32 kBitFields = 3;  // BI_BITFIELDS
constexpr Uint32 kMaskedHeaderSize = 56;
constexpr Uint32 kPlainAlphaMask = 0xFF000000;

Uint32 littleEndian(const Uint8* p, int bytes) {
    Uint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | p[i];
    return value;
}

// The mask of the alpha a 32-bit BMP's pixels carry, 0 when they carry none: a plain
// picture's fourth byte, the one a header with masks names. SDL's own loader drops it.
Uint32 alphaMask(SDL_RWops* source, bool& plain) {
    Uint8 head[kHeadBytes] = {0};
    const int start = SDL_RWtell(source);
    const int got = SDL_RWread(source, head, 1, kHeadBytes);
    SDL_RWseek(source, start, RW_SEEK_SET);
    if (got < kCompressionAt + 4 || littleEndian(&head[kBitsPerPixelAt], 2) != 32) return 0;
    const Uint32 compression = littleEndian(&head[kCompressionAt], 4);
    plain = compression == kPlain;
    if (plain) return kPlainAlphaMask;
    const bool masked = littleEndian(&head[kHeaderSizeAt], 4) >= kMaskedHeaderSize;
    return compression == kBitFields && masked && got == kHeadBytes
               ? littleEndian(&head[kAlphaMaskAt], 4)
               : 0;
}

Uint8 alphaOf(Uint32 pixel, Uint32 mask) {
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const Uint32 largest = mask >> shift;
    return static_cast<Uint8>(((pixel & mask) >> shift) * 255 / largest);
}

bool anyAlpha(const SDL_Surface* surface, Uint32 mask) {
    for (int y = 0; y < surface->h; ++y) {
        const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if ((reinterpret_cast<const Uint32*>(row)[x] & mask) != 0) return true;
        }
    }
    return false;
}

// The 32-bit surface SDL made, with the alpha of mask, as R, G, B, A bytes.
SDL_Surface* withAlpha(SDL_Surface* loaded, Uint32 mask) {
    SDL_Surface* picture = makePictureSurface(loaded->w, loaded->h, true);
    if (picture == nullptr) return nullptr;
    for (int y = 0; y < loaded->h; ++y) {
        const Uint8* from = static_cast<const Uint8*>(loaded->pixels) + y * loaded->pitch;
        Uint8* to = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < loaded->w; ++x, to += 4) {
            const Uint32 pixel = reinterpret_cast<const Uint32*>(from)[x];
            SDL_GetRGB(pixel, loaded->format, &to[0], &to[1], &to[2]);
            to[3] = alphaOf(pixel, mask);
        }
    }
    return picture;
}

}  // namespace

SDL_Surface* decodeBmp(SDL_RWops* source) {
    bool plain = false;
    const Uint32 mask = alphaMask(source, plain);
    SDL_Surface* loaded = SDL_LoadBMP_RW(source, 0);
    if (loaded == nullptr || mask == 0 || loaded->format->BitsPerPixel != 32) return loaded;
    // A plain picture's fourth byte is unused by the format: many writers leave it zero,
    // and such a picture is opaque, not invisible.
    if (plain && !anyAlpha(loaded, mask)) return loaded;
    SDL_Surface* picture = withAlpha(loaded, mask);
    SDL_FreeSurface(loaded);
    return picture;
}
