#pragma once

#include "objects/ObjectServices.h"

class ResourceStore;
class ScriptHost;

// What scene objects see of the runtime while they are initialised: the images and
// buffers of the Resources block, through the host's own lookup (and its message), and
// the show's size.
class DemoServices : public ObjectServices {
public:
    // Neither is owned, both outlive the services: the runtime, the store that holds the
    // fonts, and where the runtime keeps the time of the frame it draws.
    DemoServices(ScriptHost& host, const ResourceStore& fonts, const uint32_t& frameTime);
    ImageRecord findImage(const char* name) override;
    ShowSize showSize() override;
    const FontFace* findFont(const char* name) override;
    uint32_t frameTimeMs() const override { return frameTime; }
    void reportProblem(const char* line) override;
    // Lines reportProblem printed so far, so the runtime knows to name the place.
    int reportedLines() const { return linesReported; }

private:
    ScriptHost& host;
    const ResourceStore& fonts;
    const uint32_t& frameTime;
    int linesReported = 0;
};
