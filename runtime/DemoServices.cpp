#include "runtime/DemoServices.h"

#include <SDL/SDL.h>

#include "resources/ResourceStore.h"
#include "runtime/DisplaySettings.h"
#include "runtime/ScriptHost.h"
#include "runtime/ShaderContext.h"

DemoServices::DemoServices(ScriptHost& host, const FrameTime& frame, const ResourceStore& fonts)
    : host(host), frame(frame), fonts(fonts), glLookup(SDL_GL_GetProcAddress) {}

const FontFace* DemoServices::findFont(const char* name) {
    return fonts.findFont(name);
}

ImageRecord DemoServices::findImage(const char* name) {
    return host.findImage(name);
}

ShowSize DemoServices::showSize() {
    const DisplaySettings display = host.displaySettings();
    return ShowSize{display.width, display.height};
}

// Looked up when the first shader asks, so a show without one never touches more of
// the GL than version 1.1.
const ShaderGl* DemoServices::shaderGl() {
    if (!glLoaded) {
        glLoaded = true;
        if (noContext) {
            // A check compiles where it can, and only reads where no context can be had.
            if (contextMaker == nullptr || !contextMaker->make(glLookup)) return nullptr;
            noContext = false;
            gl.warnUnused = true;
        }
        gl.load(glLookup);
    }
    return noContext ? nullptr : &gl;
}

void DemoServices::reportProblem(const char* line) {
    ObjectServices::reportProblem(line);
    ++linesReported;
}

bool DemoServices::declaresImage(const char* name) {
    return fonts.hasImage(name);
}

// Made only where shaders are compiled: a check that only reads them draws nothing.
MusicTextures* DemoServices::musicTextures() {
    ++musicAsks;
    if (!music && shaderGl() != nullptr) music = std::make_unique<MusicTextures>();
    return music.get();
}
