#pragma once

#include "resources/ImageRecord.h"

struct SDL_Surface;

// Decoded pictures into OpenGL textures. Kept apart from the store so that the surface
// handling can be checked with surfaces made in memory. Needs a current GL context.
class TextureUpload {
public:
    // Smallest power of two at least n: 1 for any n of 1 or less; stops at 2^30.
    static int nextPowerOfTwo(int n);
    // Filter and wrap mode of the bound texture, both axes and both filters.
    static void setTextureParameters(int filter, int wrap);
    // A new power-of-two RGBA texture with the picture upright in its lower-left corner
    // and transparent black around it. The source's alpha settings are left as found.
    // Texture name 0 (after a message naming file) when the picture cannot be a texture.
    static ImageRecord uploadSurface(const char* file, SDL_Surface* source, int filter, int wrap);
};
