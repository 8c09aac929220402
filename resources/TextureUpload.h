#pragma once

#include <GL/gl.h>

#include "resources/ImageRecord.h"

// Decoded pictures into OpenGL textures: what every platform's picture decoding
// (PictureFile) shares. A picture becomes a power-of-two RGBA texture with the picture
// upright in its lower-left corner and transparent black around it. Needs a current GL
// context, but for nextPowerOfTwo and placement.
class TextureUpload {
public:
    // Smallest power of two at least n: 1 for any n of 1 or less; stops at 2^30.
    static int nextPowerOfTwo(int n);
    // Filter and wrap mode of the bound texture, both axes and both filters.
    static void setTextureParameters(int filter, int wrap);
    // The record of a width x height picture's texture: its power-of-two sides and the
    // part the picture fills; no texture yet.
    static ImageRecord placement(int width, int height);
    // Whether the driver can make the record's texture; false after a message naming
    // file (a picture too large for the driver, which the store keeps with no texture).
    static bool fitsInTexture(const char* file, const ImageRecord& record);
    // A new texture of the record's sides from texels (RGBA bytes, bottom row first),
    // left bound and texturing enabled.
    static GLuint createTexture(const ImageRecord& record, const void* texels, int filter,
                                int wrap);
};
