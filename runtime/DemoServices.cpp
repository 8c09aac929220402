#include "runtime/DemoServices.h"

#include "runtime/DisplaySettings.h"
#include "runtime/ScriptHost.h"
#include "runtime/ShaderContext.h"

DemoServices::DemoServices(ScriptHost& host, const FrameTime& frame) : host(host), frame(frame) {}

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
            if (contextMaker == nullptr || !contextMaker->make()) return nullptr;
            noContext = false;
            gl.warnUnused = true;
        }
        gl.load();
    }
    return noContext ? nullptr : &gl;
}
