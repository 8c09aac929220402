#pragma once

#include <memory>
#include <string>
#include <vector>

#include "resources/FontFace.h"
#include "resources/ImageRecord.h"

struct SDL_Surface;

// Named images and buffers, each one OpenGL texture for the whole run. Needs a current
// GL context for loadImage and createBuffer, unless it only checks a show.
class ResourceStore {
public:
    ResourceStore() = default;
    // Deletes the store's textures; the engine never destroys its store, but a preview
    // that replaces a show frees the old one's. Needs the context the textures live in.
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    // Decodes pictures and sizes buffers but makes no texture (all records texture 0), so
    // a show can be checked on a machine without a display. Set before the first load.
    void setDecodeOnly(bool decodeOnly) { noTextures = decodeOnly; }
    // filter: GL_NEAREST or GL_LINEAR; wrap: GL_CLAMP or GL_REPEAT.
    bool loadImage(const char* name, const char* file, int filter, int wrap);
    // Always true; components 1 gives GL_ALPHA, 4 GL_RGBA, anything else GL_RGB.
    bool createBuffer(const char* name, int size, int components, int filter, int wrap);
    // A copy of the first record of that name, else an all-zero record after a message.
    ImageRecord findImage(const char* name) const;
    // Whether an image or buffer of that name was declared; no message.
    bool hasImage(const char* name) const;
    // Reads the whole font file; false after the font's line, and nothing is registered.
    bool loadFont(const char* name, const char* file);
    // The first font of that name, owned by the store for its lifetime; null after
    // "Font 'name' not declared in Resources block".
    const FontFace* findFont(const char* name) const;
    // Every buffer back to transparent black, as when it was made: what a show looks like
    // when it starts, for a preview that jumps in time.
    void clearBuffers();
    // Lines the store has printed so far, its textures' included: a caller compares the
    // count before and after a call to know whether the call had something to say.
    int reportedLines() const { return linesReported; }

private:
    std::vector<std::string> names;
    std::vector<ImageRecord> records;
    std::vector<std::string> fontNames;
    std::vector<std::unique_ptr<FontFace>> fonts;  // parallel to fontNames
    std::vector<int> bufferFormats;  // per record: the GL format of a buffer, 0 for a picture
    bool noTextures = false;
    mutable int linesReported = 0;  // findImage reports too
};
