#include "web/WebShow.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <emscripten.h>

#include <cstdio>

#include "app/ShowWindow.h"
#include "web/WebMusic.h"

// The page (index.html) listens through Module.onShowEvent(name, value).
EM_JS(void, veskTellPage, (const char* name, double value), {
    if (Module['onShowEvent']) Module['onShowEvent'](UTF8ToString(name), value);
});

namespace {

// Catch-up frames drawn per pass of the browser's loop while a time is held.
constexpr uint64_t kCatchUpBatch = 30;

// The first frame of every vesk-render grid lies at the show's start; frame k at
// start + k * 1000 / fps ms (tools/vesk-render/FrameGrid).
uint32_t gridTime(uint32_t startMs, uint64_t frame, int fps) {
    return startMs + static_cast<uint32_t>(frame * 1000 / static_cast<uint64_t>(fps));
}

uint64_t framesBefore(uint32_t startMs, uint32_t timeMs, int fps) {
    const uint64_t sinceStart = timeMs - startMs;
    return (sinceStart * static_cast<uint64_t>(fps) + 999) / 1000;
}

}  // namespace

bool WebShow::startUp() {
    if (!runtime.loadScript()) return false;
    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    music.open(runtime.musicFile());
    display = runtime.displaySettings();
    ShowWindow::Options options;
    options.windowWidth = display.width;
    options.windowHeight = display.height;
    // The page scales the canvas to its window and goes full screen itself: a page may
    // only ask for full screen from a click or a key.
    options.fullScreen = false;
    DisplaySettings show = display;
    show.fullscreen = false;
    if (!ShowWindow::open(show, options, display)) return false;
    SDL_GL_SwapBuffers();
    return runtime.prepare();
}

void WebShow::start() {
    emscripten_cancel_main_loop();
    runtime.start();
    // Played again: every track back to the start, buffers cleared as at start-up.
    if (started) runtime.seek(runtime.startTime());
    started = true;
    music.play(runtime.startTime());
    emscripten_set_main_loop_arg(&WebShow::playFrame, this, 0, 0);
}

void WebShow::holdAt(uint32_t timeMs, int fps, bool quick) {
    holdMs = timeMs;
    holdFps = fps > 0 ? fps : 60;
    runtime.setClock(heldClock);
    // With the clock at 0 when the show starts, a reading of t - startTime is show time t.
    heldClock.set(0);
    runtime.start();
    holdFrame = 0;
    holdFrames = quick ? 0 : framesBefore(runtime.startTime(), timeMs, holdFps);
    emscripten_set_main_loop_arg(&WebShow::holdStep, this, 0, 0);
}

void WebShow::drainEvents() {
    // Escape and closing belong to the page (Escape leaves full screen); SDL's queue is
    // still emptied, as vesk's frame loop does.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

void WebShow::playFrame(void* show) {
    WebShow& self = *static_cast<WebShow*>(show);
    self.drainEvents();
    self.runtime.renderFrame(self.display);
    SDL_GL_SwapBuffers();
    ++self.frameCount;
    if (self.runtime.isFinished()) self.finish();
}

void WebShow::finish() {
    emscripten_cancel_main_loop();
    WebMusic::stop();
    veskTellPage("ended", runtime.startTime());
}

// The frames before the held one in batches, each pass of the browser's loop short
// enough for its watchdog; the held frame last, alone, so the page keeps showing it.
void WebShow::holdStep(void* show) {
    WebShow& self = *static_cast<WebShow*>(show);
    const uint32_t startMs = self.runtime.startTime();
    const uint64_t batchEnd = self.holdFrame + kCatchUpBatch;
    for (; self.holdFrame < self.holdFrames && self.holdFrame < batchEnd; ++self.holdFrame) {
        self.heldClock.set(gridTime(startMs, self.holdFrame, self.holdFps) - startMs);
        self.runtime.renderFrame(self.display);
        ++self.frameCount;
    }
    if (self.holdFrame < self.holdFrames) return;
    emscripten_cancel_main_loop();
    self.heldClock.set(self.holdMs - startMs);
    self.runtime.renderFrame(self.display);
    SDL_GL_SwapBuffers();
    ++self.frameCount;
    veskTellPage("held", self.holdMs);
}
