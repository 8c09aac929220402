#include "tools/vesk-render/OfflineRenderer.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>

#include "app/FixedGlState.h"

bool OfflineRenderer::open() {
    if (!runtime.loadScript()) return false;
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
        return false;
    }
    display = runtime.displaySettings();
    // Offline frames are read back from the window, so it is never full screen.
    display.fullscreen = false;
    if (SDL_SetVideoMode(display.width, display.height, display.depth, SDL_OPENGL) == nullptr) {
        std::fprintf(stderr, "Unable to set %dx%dx%d video: %s\n", display.width, display.height,
                     display.depth, SDL_GetError());
        return false;
    }
    SDL_WM_SetCaption(display.title, nullptr);
    setFixedGlState(display);
    if (!runtime.prepare()) return false;
    runtime.setClock(clock);
    // With the clock at 0 when the show starts, a reading of t - startTime is show time t.
    clock.set(0);
    runtime.start();
    return true;
}

void OfflineRenderer::renderAt(uint32_t showTimeMs, std::vector<uint8_t>& rgb) {
    SDL_PumpEvents();
    clock.set(showTimeMs - runtime.startTime());
    runtime.renderFrame(display);
    readFrame(rgb);
    SDL_GL_SwapBuffers();
}

void OfflineRenderer::readFrame(std::vector<uint8_t>& rgb) {
    const size_t rowBytes = static_cast<size_t>(display.width) * 3;
    rows.resize(rowBytes * display.height);
    rgb.resize(rows.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, display.width, display.height, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    for (int y = 0; y < display.height; ++y) {
        const size_t from = static_cast<size_t>(display.height - 1 - y) * rowBytes;
        std::memcpy(&rgb[static_cast<size_t>(y) * rowBytes], &rows[from], rowBytes);
    }
}
