/*
 * Picks the channel masks that give the same byte order in memory on either kind of machine.
 */
#include "PictureSurface.h"

#include "SDL.h"

SDL_Surface* makePictureSurface(int width, int height, bool withAlpha) {
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    const Uint32 red = 0x000000FF, green = 0x0000FF00, blue = 0x00FF0000;
    const Uint32 alpha = withAlpha ? 0xFF000000 : 0;
#else
    // A 24-bit pixel has no fourth byte, so the masks move down by 8: red becomes 0x00FF0000.
    const int shift = withAlpha ? 0 : 8;
    const Uint32 red = 0xFF000000 >> shift, green = 0x00FF0000 >> shift,
                 blue = 0x0000FF00 >> shift;
    const Uint32 alpha = withAlpha ? 0x000000FF : 0;
#endif
    return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, withAlpha ? 32 : 24, red, green,
                                blue, alpha);
}
