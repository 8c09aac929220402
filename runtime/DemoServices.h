#pragma once

#include <memory>

#include "objects/MusicTextures.h"
#include "objects/ObjectServices.h"
#include "objects/ShaderGl.h"

class ResourceStore;
class ScriptHost;
class ShaderContext;

// What scene objects see of the runtime while they are initialised: the images and
// buffers of the Resources block, through the host's own lookup (and its message), the
// show's size, the frame being drawn and the shader functions.
class DemoServices : public ObjectServices {
public:
    // None is owned, all outlive the services: the runtime, where it keeps the frame it
    // draws, and the store that holds the fonts.
    DemoServices(ScriptHost& host, const FrameTime& frame, const ResourceStore& fonts);
    ImageRecord findImage(const char* name) override;
    ShowSize showSize() override;
    const FrameTime* frameTime() override { return &frame; }
    const ShaderGl* shaderGl() override;
    void noteLine() override { ++linesNoted; }
    const FontFace* findFont(const char* name) override;
    void reportProblem(const char* line) override;
    bool declaresImage(const char* name) override;
    void wantMusic() override { ++musicAsks; }
    MusicTextures* musicTextures() override;

    // Whether an object reads the music (levels or textures).
    bool usesMusic() const { return musicAsks > 0; }
    // How often objects asked for the music so far; compared before and after one.
    int musicRequests() const { return musicAsks; }
    // The music textures when a shader asked for them, else null.
    MusicTextures* madeMusicTextures() const { return music.get(); }

    // A show read to be checked, without a context: shaders are read, not compiled,
    // unless a context maker is given, which is asked when the first shader needs one.
    void setDecodeOnly(bool decodeOnly) { noContext = decodeOnly; }
    void setShaderContext(ShaderContext* maker) { contextMaker = maker; }
    // How shaders find their GL functions in the program's context; SDL's by default.
    void setGlLookup(ShaderGl::Lookup lookup) { glLookup = lookup; }
    // Lines objects noted so far; compared before and after a declaration.
    int notedLines() const { return linesNoted; }
    // Lines reportProblem printed so far, so the runtime knows to name the place.
    int reportedLines() const { return linesReported; }

private:
    ScriptHost& host;
    const FrameTime& frame;
    const ResourceStore& fonts;
    ShaderGl gl;
    ShaderGl::Lookup glLookup;
    bool glLoaded = false;
    bool noContext = false;
    ShaderContext* contextMaker = nullptr;  // not owned
    int linesNoted = 0;
    int linesReported = 0;
    int musicAsks = 0;
    std::unique_ptr<MusicTextures> music;
};
