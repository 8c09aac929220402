#include "tools/vesk-render/OfflineRenderer.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>

#include "platform/DesktopDisplay.h"
#include "app/ShowWindow.h"
#include "tools/vesk-render/Interruption.h"

bool OfflineRenderer::loadHeader() {
    if (!runtime.loadScript()) return false;
    const DisplaySettings show = runtime.displaySettings();
    showWidth = show.width;
    showHeight = show.height;
    return true;
}

bool OfflineRenderer::open() {
    if (!openSurface()) return false;
    if (!runtime.prepare()) return false;
    runtime.setClock(clock);
    // With the clock at 0 when the show starts, a reading of t - startTime is show time t.
    clock.set(0);
    runtime.start();
    return true;
}

bool OfflineRenderer::openSurface() {
    DisplaySettings show = runtime.displaySettings();
    // Offline frames are read back from the window, so it is never full screen.
    show.fullscreen = false;
    // A render node has no X server: the frames are drawn offscreen instead, with the
    // window's pixel format, so they are the same bytes.
    if (!DesktopDisplay::present()) {
        if (!offscreen.open(plannedWidth(), plannedHeight())) return false;
        // SDL's lookup answers nothing without its video started.
        runtime.setGlLookup(OffscreenContext::procAddress);
        display = ShowWindow::placeIn(show, plannedWidth(), plannedHeight());
        return true;
    }
    windowed = true;
    if (!DesktopDisplay::claim()) return false;
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    Interruption::watch();
    ShowWindow::Options options;
    options.windowWidth = plannedWidth();
    options.windowHeight = plannedHeight();
    return ShowWindow::open(show, options, display);
}

void OfflineRenderer::drawAt(uint32_t showTimeMs) {
    draw(showTimeMs);
    showProgress();
}

void OfflineRenderer::catchUpAt(uint32_t showTimeMs) {
    if (windowed) SDL_PumpEvents();
    clock.set(showTimeMs - runtime.startTime());
    runtime.catchUpFrame(display);
}

void OfflineRenderer::renderAt(uint32_t showTimeMs, uint8_t* rgb) {
    draw(showTimeMs);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, display.windowWidth, display.windowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    showProgress();
}

void OfflineRenderer::showProgress() {
    // The window shows the render's progress; every pipe clears the back buffer before
    // it draws, so whatever a swap leaves there cannot reach the next frame.
    if (windowed) SDL_GL_SwapBuffers();
}

void OfflineRenderer::draw(uint32_t showTimeMs) {
    if (windowed) SDL_PumpEvents();
    clock.set(showTimeMs - runtime.startTime());
    runtime.renderFrame(display);
}
