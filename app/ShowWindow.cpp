/*
 * Opens the SDL video mode for a show, then fits the show's picture into the size that was asked
 * for and sets the GL state for it. The window size and the show size are separate: the first
 * comes from the options or the desktop, the second is scaled into it by fitIn. placeIn needs a
 * current GL context, which SDL_SetVideoMode has created by then.
 */
#include "app/ShowWindow.h"

#include <SDL/SDL.h>

#include <cstdio>

#include "app/FixedGlState.h"
#include "platform/GlDifferences.h"

// Both outputs stay untouched when this returns false.
bool ShowWindow::desktopSize(int32_t& width, int32_t& height) {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    if (info == nullptr || info->current_w <= 0 || info->current_h <= 0) return false;
    width = info->current_w;
    height = info->current_h;
    return true;
}

bool ShowWindow::open(const DisplaySettings& show, const Options& options,
                      DisplaySettings& placed) {
    int32_t width = options.windowWidth;
    int32_t height = options.windowHeight;
    Uint32 flags = SDL_OPENGL;
    if (options.fullScreen) {
        flags |= SDL_FULLSCREEN;
        // Where the desktop's mode is unknown, the screen is asked for the show's size.
        if (!desktopSize(width, height)) {
            width = show.width;
            height = show.height;
        }
    }
    if (options.swapControl) GlDifferences::requestSwapControl();
    if (SDL_SetVideoMode(width, height, show.depth, flags) == nullptr) {
        std::fprintf(stderr, "Unable to set %dx%dx%d video: %s\n", width, height, show.depth,
                     SDL_GetError());
        return false;
    }
    SDL_WM_SetCaption(show.title, nullptr);
    if (options.hideCursor) SDL_ShowCursor(SDL_DISABLE);
    // Assigned last, from a returned copy, so callers may pass the same record as show and placed.
    placed = placeIn(show, width, height);
    return true;
}

DisplaySettings ShowWindow::placeIn(const DisplaySettings& show, int32_t width, int32_t height) {
    const DisplaySettings placed = show.fitIn(width, height);
    setFixedGlState(placed);
    return placed;
}
