#pragma once

#include <cstdint>
#include <cstdio>

#include "objects/FrameTime.h"
#include "resources/ImageRecord.h"

struct ShaderGl;
class FontFace;
class MusicTextures;

// The show's picture in pixels, the Header block's "size".
struct ShowSize {
    int32_t width = 800;
    int32_t height = 600;
};

// What a scene object may ask of the runtime while it is initialised.
class ObjectServices {
public:
    virtual ~ObjectServices() = default;
    // The image or buffer declared under name; an all-zero record (after the store's
    // message) when there is none.
    virtual ImageRecord findImage(const char* name) = 0;
    // A layer's view and a camera's default aspect follow the show's aspect; services
    // that know no show give the engine's own default size.
    virtual ShowSize showSize() { return ShowSize{}; }
    // The frame being drawn, kept up to date by the runtime for the whole show; null
    // where no show runs.
    virtual const FrameTime* frameTime() { return nullptr; }
    // The OpenGL 2.0 functions, looked up on the first call (ready false when the driver
    // lacks them); null where nothing is drawn (a check that could open no context), and a
    // shader is only read, not compiled.
    virtual const ShaderGl* shaderGl() { return nullptr; }
    // An object that printed a line about itself but was made all the same says so, so
    // that the runtime names its declaration after the line.
    virtual void noteLine() {}
    // The font declared under name, owned by the runtime and alive as long as the
    // object; null (after the store's message) when there is none.
    virtual const FontFace* findFont(const char*) { return nullptr; }
    // A line about the object being made that does not refuse it; the runtime follows it
    // with the declaration's place.
    // Whether the Resources block declares an image or buffer of this name (no message).
    virtual bool declaresImage(const char*) { return false; }
    // An object that reads the music's levels asks for them: the soundtrack is then
    // analysed, and the frame's levels (FrameTime::music) follow it.
    virtual void wantMusic() {}
    // The shaders' music textures, made on the first call and filled every frame from
    // then on (the music wanted too); null where nothing is drawn.
    virtual MusicTextures* musicTextures() { return nullptr; }
    virtual void reportProblem(const char* line) {
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
    }
};
