#pragma once

#include "objects/ObjectServices.h"
#include "objects/ShaderGl.h"

class ScriptHost;
class ShaderContext;

// What scene objects see of the runtime while they are initialised: the images and
// buffers of the Resources block, through the host's own lookup (and its message), the
// show's size, the frame being drawn and the shader functions.
class DemoServices : public ObjectServices {
public:
    // Neither is owned; both outlive the services.
    DemoServices(ScriptHost& host, const FrameTime& frame);
    ImageRecord findImage(const char* name) override;
    ShowSize showSize() override;
    const FrameTime* frameTime() override { return &frame; }
    const ShaderGl* shaderGl() override;
    void noteLine() override { ++linesNoted; }

    // A show read to be checked, without a context: shaders are read, not compiled,
    // unless a context maker is given, which is asked when the first shader needs one.
    void setDecodeOnly(bool decodeOnly) { noContext = decodeOnly; }
    void setShaderContext(ShaderContext* maker) { contextMaker = maker; }
    // Lines objects noted so far; compared before and after a declaration.
    int notedLines() const { return linesNoted; }

private:
    ScriptHost& host;
    const FrameTime& frame;
    ShaderGl gl;
    bool glLoaded = false;
    bool noContext = false;
    ShaderContext* contextMaker = nullptr;  // not owned
    int linesNoted = 0;
};
