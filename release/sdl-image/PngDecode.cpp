#include "PngDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>

#include "PictureSurface.h"
#include "SDL.h"

namespace {

void readFromSource(png_structp png, png_bytep data, png_size_t length) {
    SDL_RWops* source = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWread(source, data, 1, static_cast<int>(length)) != static_cast<int>(length)) {
        png_error(png, "the file ends inside the picture");
    }
}

[[noreturn]] void reportError(png_structp png, png_const_charp message) {
    SDL_SetError("PNG: %s", message);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Whether SDL_image makes the picture's transparency a colour key: a grey or RGB
// picture's tRNS always, a palette's when it makes exactly one entry transparent and
// leaves the others opaque (entries past its list are opaque).
bool hasColourKey(png_structp png, png_infop info) {
    png_bytep alphas = nullptr;
    int count = 0;
    if (png_get_tRNS(png, info, &alphas, &count, nullptr) == 0) return false;
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) return true;
    int transparent = 0;
    for (int i = 0; i < count; ++i) {
        if (alphas[i] == 0) ++transparent;
        else if (alphas[i] != 255) return false;
    }
    return transparent == 1;
}

// vesk's copy of a keyed surface into its texture skips the keyed pixels, which stay
// transparent black there instead of keeping their colour. (SDL_image's surface of a
// grey picture with a key holds false colours, and of a 16-bit one it keys the pixels
// whose high bytes equal the key's low bytes; here the pixels that equal the key in all
// their bits are keyed, as the format says, and become transparent black like the
// others.)
void clearKeyedPixels(SDL_Surface* surface) {
    for (int y = 0; y < surface->h; ++y) {
        Uint8* pixel = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x, pixel += 4) {
            if (pixel[3] == 0) pixel[0] = pixel[1] = pixel[2] = 0;
        }
    }
}

// Whatever the file holds, rows arrive as 8-bit RGB or RGBA.
void askForRgb(png_structp png, png_infop info) {
    const int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

}  // namespace

// libpng reports errors by longjmp, which skips destructors: everything this function
// holds is plain and freed by hand on both ways out.
SDL_Surface* decodePng(SDL_RWops* source) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, reportError,
                                             ignoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SDL_SetError("PNG: out of memory");
        return nullptr;
    }
    SDL_Surface* volatile surface = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)) != 0) {
        std::free(rows);
        SDL_FreeSurface(surface);
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    png_set_read_fn(png, source, readFromSource);
    png_read_info(png, info);
    const bool keyed = hasColourKey(png, info);
    askForRgb(png, info);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    surface = makePictureSurface(width, height, png_get_channels(png, info) == 4);
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * (height > 0 ? height : 1)));
    if (surface == nullptr || rows == nullptr) png_error(png, "out of memory");
    for (int y = 0; y < height; ++y) {
        rows[y] = static_cast<png_bytep>(surface->pixels) + y * surface->pitch;
    }
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    if (keyed) clearKeyedPixels(surface);
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return surface;
}
