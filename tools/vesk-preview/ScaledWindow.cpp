#include "tools/vesk-preview/ScaledWindow.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/ShowWindow.h"

void ScaledWindow::sizeFor(int32_t showWidth, int32_t showHeight, int32_t desktopWidth,
                           int32_t desktopHeight, int32_t& width, int32_t& height) {
    width = showWidth;
    height = showHeight;
    if (desktopWidth <= 0 || desktopHeight <= 0) return;
    const int64_t roomWidth = std::max(desktopWidth - kMarginWidth, 1);
    const int64_t roomHeight = std::max(desktopHeight - kMarginHeight, 1);
    if (showWidth <= roomWidth && showHeight <= roomHeight) return;
    // The widest window that fits both ways; its height rounded to the nearest pixel
    // cannot exceed the room, which is a whole number at least as large.
    const int64_t fittedWidth = std::min(roomWidth, roomHeight * showWidth / showHeight);
    const int64_t fittedHeight = (fittedWidth * showHeight * 2 + showWidth) / (showWidth * 2);
    width = static_cast<int32_t>(std::max<int64_t>(fittedWidth, 1));
    height = static_cast<int32_t>(std::max<int64_t>(fittedHeight, 1));
}

void ScaledWindow::readDesktop() {
    if (!ShowWindow::desktopSize(desktopWidth, desktopHeight)) {
        desktopWidth = 0;
        desktopHeight = 0;
    }
}

bool ScaledWindow::suits(const DisplaySettings& show) const {
    int32_t wantedWidth = 0;
    int32_t wantedHeight = 0;
    sizeFor(show.width, show.height, desktopWidth, desktopHeight, wantedWidth, wantedHeight);
    return isOpen() && wantedWidth == width && wantedHeight == height;
}

bool ScaledWindow::open(const DisplaySettings& show) {
    if (isOpen() && !restartVideo()) return false;
    ShowWindow::Options options;
    sizeFor(show.width, show.height, desktopWidth, desktopHeight, options.windowWidth,
            options.windowHeight);
    DisplaySettings placed;
    if (!ShowWindow::open(show, options, placed)) return false;
    width = options.windowWidth;
    height = options.windowHeight;
    showWidth = show.width;
    // A new start of the video clears key repeat with the rest of the input state.
    SDL_EnableKeyRepeat(SDL_DEFAULT_REPEAT_DELAY, SDL_DEFAULT_REPEAT_INTERVAL);
    return true;
}

// The classic SDL 1.2 centres a window whose size changes; over SDL2 it keeps its
// top-left corner, so a larger window runs off the screen's edge. A new start of the
// video gives a new window, centred the same way by both.
bool ScaledWindow::restartVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    std::fprintf(stderr, "Unable to init SDL: %s\n", SDL_GetError());
    return false;
}

int32_t ScaledWindow::scalePercent() const {
    if (showWidth <= 0) return 100;
    return static_cast<int32_t>(int64_t{width} * 100 / showWidth);
}
