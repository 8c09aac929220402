#pragma once

#include "resources/ImageRecord.h"

struct SDL_Surface;

// The desktop's pictures, decoded by SDL_image into SDL surfaces, as textures. Kept apart
// from the file decoding so that the surface handling can be checked with surfaces made
// in memory. Needs a current GL context.
class SurfaceUpload {
public:
    // A new texture laid out as TextureUpload lays pictures out. The source's alpha
    // settings are left as found. Texture name 0 (after a message naming file) when the
    // picture cannot be a texture.
    static ImageRecord upload(const char* file, SDL_Surface* source, int filter, int wrap);
};
