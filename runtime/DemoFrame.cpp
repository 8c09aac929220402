// The per-frame half of the Demo: the time base, sampling and the five pipes.
#include <GL/gl.h>

#include <algorithm>

#include "runtime/Demo.h"
#include "runtime/DemoServices.h"
#include "runtime/DrawingState.h"
#include "runtime/PipeViewport.h"
#include "script/ScriptParser.h"

namespace {

// Used when the GL cannot tell its viewport limit (no current context); far beyond any
// real window, it only keeps the route's conversion to an integer defined.
const int32_t kFallbackViewportEdge = 16384;

int32_t readMaxViewportEdge() {
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    const GLint edge = std::min(dims[0], dims[1]);
    return edge > 0 ? edge : kFallbackViewportEdge;
}

}  // namespace

void Demo::start() {
    maxViewportEdge = readMaxViewportEdge();
    startTick = clock->ticks() - startTimeMs;
    lastTick = startTick;
    framesDrawn = 0;
}

void Demo::seek(uint32_t timeMs) {
    for (auto& tracks : parameterTracks) {
        FloatTrack::seekAll(tracks, timeMs);
    }
    for (int pipe = 0; pipe < kPipeCount; ++pipe) {
        StepTrack::seekAll(enableTracks[pipe], timeMs);
        routeTracks[pipe].seek(timeMs);
    }
    lastTick = startTick + timeMs;
    resources.clearBuffers();
    // The buffers start empty again, so shaders that seed them on frame 0 do so again.
    framesDrawn = 0;
}

bool Demo::isActive(int object, uint32_t timeMs) {
    bool active = false;
    // Every pipe is sampled, even after a hit, so all cursors keep pace with show time.
    for (auto& pipeTracks : enableTracks) {
        if (pipeTracks[object].valueAt(timeMs) != 0) active = true;
    }
    return active;
}

void Demo::updateObjects(uint32_t timeMs, int elapsedMs) {
    const int count = factory.count();
    for (int i = 0; i < count; ++i) {
        if (!isActive(i, timeMs)) continue;
        std::vector<FloatTrack>& tracks = parameterTracks[i];
        const int parameterCount = static_cast<int>(tracks.size());
        for (int j = 0; j < parameterCount; ++j) {
            factory.setParameter(i, j, tracks[j].valueAt(timeMs));
        }
        factory.update(i, elapsedMs);
    }
}

void Demo::renderFrame(const DisplaySettings& display) {
    drawFrame(display, true, true);
}

void Demo::catchUpFrame(const DisplaySettings& display, bool fillBuffers) {
    drawFrame(display, false, fillBuffers);
}

void Demo::drawFrame(const DisplaySettings& display, bool seen, bool fillBuffers) {
    const uint32_t now = clock->ticks();
    const uint32_t timeMs = now - startTick;
    const uint32_t elapsedMs = now - lastTick;
    lastTick = now;
    moment.showTimeMs = timeMs;
    moment.beats = static_cast<float>(static_cast<double>(timeMs) * reader->tempo() / 60000.0);
    moment.frame = framesDrawn++;
    followMusic(timeMs);
    updateObjects(timeMs, static_cast<int>(elapsedMs));
    for (int pipe = kPipeCount - 1; pipe >= 0; --pipe) {
        const float route = routeTracks[pipe].valueAt(timeMs);
        const int32_t maxEdge = maxViewportEdge > 0 ? maxViewportEdge : kFallbackViewportEdge;
        const PipeViewport view = pipeViewport(route, display, maxEdge);
        if (seen || (fillBuffers && feedsBuffers(timeMs, view, pipe))) {
            renderPipe(timeMs, view, pipe);
            continue;
        }
        if (!fillBuffers) {
            // Not even the buffers are kept: nothing needs drawing at all.
            renderPipeUnseen(timeMs, view, pipe);
            continue;
        }
        // Every pipe clears the window before it draws and captures copy only from their
        // own pipe, so these pixels reach no later pipe or frame: an empty scissor box
        // keeps the GL from making them at all.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 0, 0);
        renderPipe(timeMs, view, pipe);
        glDisable(GL_SCISSOR_TEST);
    }
    if (seen && display.isLetterboxed()) clearBars(display);
}

// Only a show whose objects read the music pays for its textures.
void Demo::followMusic(uint32_t timeMs) {
    if (!services->usesMusic()) return;
    for (int32_t b = 0; b < kMusicBandCount; ++b) {
        moment.music[b] = levels.levelAt(static_cast<MusicBand>(b), timeMs);
    }
    MusicTextures* textures = services->madeMusicTextures();
    if (textures == nullptr) return;
    levels.rowsAt(timeMs, musicRows);
    textures->upload(musicRows);
}

bool Demo::feedsBuffers(uint32_t timeMs, const PipeViewport& view, int pipe) {
    if (!view.intoBuffer) return false;
    std::vector<StepTrack>& enabled = enableTracks[pipe];
    const int count = factory.count();
    for (int i = 0; i < count; ++i) {
        if (enabled[i].valueAt(timeMs) != 0) return true;
    }
    return false;
}

void Demo::renderPipeUnseen(uint32_t timeMs, const PipeViewport& view, int pipe) {
    glLoadIdentity();
    std::vector<StepTrack>& enabled = enableTracks[pipe];
    const int count = factory.count();
    for (int i = 0; i < count; ++i) {
        if (enabled[i].valueAt(timeMs) != 0) factory.renderUnseen(i, view.intoBuffer);
    }
}

void Demo::renderPipe(uint32_t timeMs, const PipeViewport& view, int pipe) {
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(view.left, view.bottom, view.width, view.height);
    moment.viewWidth = view.width;
    moment.viewHeight = view.height;
    const bool intoBuffer = view.intoBuffer;
    std::vector<StepTrack>& enabled = enableTracks[pipe];
    const int count = factory.count();
    for (int i = 0; i < count; ++i) {
        if (enabled[i].valueAt(timeMs) == 0) continue;
        resetDrawingState();
        factory.render(i, intoBuffer);
    }
}

void Demo::clearBars(const DisplaySettings& display) {
    // Only a pipe routed to a buffer draws outside the picture (at the lower-left
    // corner); whatever the last pipe left there, the bars are black.
    glEnable(GL_SCISSOR_TEST);
    const int32_t right = display.left + display.width;
    const int32_t top = display.bottom + display.height;
    glScissor(0, 0, display.left, display.windowHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(right, 0, display.windowWidth - right, display.windowHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, display.windowWidth, display.bottom);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, top, display.windowWidth, display.windowHeight - top);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}
