#pragma once

#include "objects/ObjectServices.h"

class ScriptHost;

// What scene objects see of the runtime while they are initialised: the images and
// buffers of the Resources block, through the host's own lookup (and its message), and
// the show's size.
class DemoServices : public ObjectServices {
public:
    explicit DemoServices(ScriptHost& host);  // not owned; outlives the services
    ImageRecord findImage(const char* name) override;
    ShowSize showSize() override;

private:
    ScriptHost& host;
};
