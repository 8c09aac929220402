#pragma once

#include "resources/ImageRecord.h"

// What a scene object may ask of the runtime while it is initialised.
class ObjectServices {
public:
    virtual ~ObjectServices() = default;
    // The image or buffer declared under name; an all-zero record (after the store's
    // message) when there is none.
    virtual ImageRecord findImage(const char* name) = 0;
};
