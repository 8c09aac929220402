#pragma once

#include "resources/ImageRecord.h"

// Pictures for the browser, decoded with stb_image rather than SDL_image: Emscripten's
// IMG_Load and its surfaces go through a 2D canvas, which premultiplies alpha and so
// changes the texels of every picture that has any. The texture is laid out as the
// native build's (TextureUpload::uploadSurface): power-of-two sides, the picture upright
// in the lower-left corner, transparent black around it.
class PictureFile {
public:
    // Decodes file and, when upload is set, makes its texture (needs the GL context).
    // False after "Unable to load an image: " and the reason, as the engine says it.
    static bool load(const char* file, int filter, int wrap, bool upload, ImageRecord& record);
};
