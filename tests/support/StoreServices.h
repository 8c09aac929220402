#pragma once

#include "objects/ObjectServices.h"
#include "resources/ResourceStore.h"

// Lets objects under test find images in a store directly, as the runtime's services do.
// Header only: link vesk_objects (which brings vesk_resources) to use it.
class StoreServices : public ObjectServices {
public:
    explicit StoreServices(ResourceStore& store) : store(store) {}
    ImageRecord findImage(const char* name) override { return store.findImage(name); }

private:
    ResourceStore& store;
};
