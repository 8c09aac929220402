#pragma once

#include <cstdint>

#include "resources/ImageRecord.h"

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
};
