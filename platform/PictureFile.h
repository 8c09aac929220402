#pragma once

#include "resources/ImageRecord.h"

// Picture files into textures, where the platforms decode differently: the desktop with
// SDL_image (platform/desktop), the browser with stb_image (web/), since Emscripten's
// IMG_Load and its surfaces go through a 2D canvas, which premultiplies alpha and so
// changes the texels of every picture that has any. Both lay the texture out as
// TextureUpload does.
class PictureFile {
public:
    // Decodes file and, when upload is set, makes its texture (needs the GL context); a
    // record with texture name 0 after its message when the picture cannot be a texture.
    // False after "Unable to load an image: " and the reason, as the engine says it.
    static bool load(const char* file, int filter, int wrap, bool upload, ImageRecord& record);
};
