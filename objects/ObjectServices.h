#pragma once

#include <cstdint>
#include <cstdio>

#include "resources/ImageRecord.h"

class FontFace;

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
    // The font declared under name, owned by the runtime and alive as long as the
    // object; null (after the store's message) when there is none.
    virtual const FontFace* findFont(const char*) { return nullptr; }
    // A line about the object being made that does not refuse it; the runtime follows it
    // with the declaration's place.
    virtual void reportProblem(const char* line) {
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
    }
    // Unlike the rest, asked while drawing: the show time of the frame being drawn, in
    // milliseconds, for objects that move on their own. Services that know no show say 0.
    virtual uint32_t frameTimeMs() const { return 0; }
};
