#pragma once

#include <string>
#include <vector>

#include "resources/ImageRecord.h"

struct SDL_Surface;

// Named images and buffers, each one OpenGL texture for the whole run. Needs a current
// GL context for loadImage and createBuffer.
class ResourceStore {
public:
    // filter: GL_NEAREST or GL_LINEAR; wrap: GL_CLAMP or GL_REPEAT.
    bool loadImage(const char* name, const char* file, int filter, int wrap);
    // Always true; components 1 gives GL_ALPHA, 4 GL_RGBA, anything else GL_RGB.
    bool createBuffer(const char* name, int size, int components, int filter, int wrap);
    // A copy of the first record of that name, else an all-zero record after a message.
    ImageRecord findImage(const char* name) const;

private:
    std::vector<std::string> names;
    std::vector<ImageRecord> records;
};
