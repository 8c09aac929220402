#include "tools/vesk-preview/PreviewShow.h"

#include <GL/gl.h>

#include "check/BufferPipes.h"
#include "check/ShowFiles.h"
#include "script/NextRandom.h"
#include "tools/vesk-preview/SeekReplay.h"

bool PreviewShow::readHeader() {
    next = std::make_unique<Demo>();
    restartRandom();
    next->setClock(clock);
    if (next->loadScript()) return true;
    fail();
    return false;
}

namespace {

// The script line of the first shader object the show refused, 0 when there is none. A
// shader is edited while the show plays, so one that does not compile is a failed edit
// like a script error: the last good show plays on rather than one without the shader.
int refusedShaderLine(const Demo& show) {
    for (const DeclaredObject& object : show.inventory().objects) {
        if (object.type == "shader" && object.objectIndex < 0) return object.line;
    }
    return 0;
}

}  // namespace

bool PreviewShow::finishLoading(const DisplaySettings& placed) {
    if (!next->prepare() || refusedShaderLine(*next) > 0) {
        fail();
        return false;
    }
    randomAfterScript = nextRandomState();
    watched = showFiles(*next);
    lastFailurePlace.clear();
    display = placed;
    wantsFullScreen = display.fullscreen;
    display.fullscreen = false;
    // The new show's textures exist before the old one's go, so a failed load above
    // never left the preview without a show.
    demo = std::move(next);
    clock.set(0);
    demo->start();
    return true;
}

void PreviewShow::drop() {
    demo.reset();
    // The record's title lived in the show just freed.
    display = DisplaySettings();
}

void PreviewShow::fail() {
    watched = showFiles(*next);
    lastFailurePlace = next->scriptFile();
    // The shader's declaration rather than the event that named it once it was refused.
    const int shaderLine = refusedShaderLine(*next);
    const int line = shaderLine > 0 ? shaderLine : next->lastDiagnosticLine();
    if (line > 0) lastFailurePlace += "(" + std::to_string(line) + ")";
    // Its textures go now, in the context they were made in.
    next.reset();
}

void PreviewShow::drawAt(uint32_t timeMs, bool jumped) {
    draw(timeMs, jumped, false);
}

void PreviewShow::drawCaughtUp(uint32_t timeMs) {
    draw(timeMs, true, true);
}

void PreviewShow::draw(uint32_t timeMs, bool jumped, bool trails) {
    if (!demo) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    if (jumped) {
        SeekReplay::replay(*demo, clock, display, randomAfterScript, timeMs,
                           trails ? SeekReplay::Buffers::Filled : SeekReplay::Buffers::Empty);
    }
    // With the clock at 0 when the show started, a reading of t - startTime is show time t.
    clock.set(timeMs - demo->startTime());
    demo->renderFrame(display);
}

int32_t PreviewShow::largestBufferPipe() const {
    return demo ? BufferPipes::largest(*demo, display) : 0;
}

std::vector<std::string> PreviewShow::files() const {
    return watched;
}
