#pragma once

#include <cstdint>

#include "runtime/DisplaySettings.h"

// The preview's window: at the show's own size, or, where that does not fit the desktop,
// at the largest size with the show's aspect that does. It is opened again, as a new
// window, only when a show needs a window of another size: that makes a new GL context,
// and every texture of the show drawn so far is gone with the old one.
class ScaledWindow {
public:
    // Room left on the desktop for the window's title bar and borders and for a panel.
    static constexpr int32_t kMarginWidth = 16;  // pixels
    static constexpr int32_t kMarginHeight = 64;

    // The window for a show of showWidth x showHeight on a desktop of that size; a desktop
    // of 0 x 0 is unknown and sets no limit.
    static void sizeFor(int32_t showWidth, int32_t showHeight, int32_t desktopWidth,
                        int32_t desktopHeight, int32_t& width, int32_t& height);

    // Reads the desktop's size, which bounds every window; before the first window, as
    // SDL 1.2 reports the desktop's mode only then.
    void readDesktop();
    bool isOpen() const { return width > 0; }
    int32_t windowWidth() const { return width; }  // pixels
    int32_t windowHeight() const { return height; }
    // Whether the window open now is the one a show of that size needs.
    bool suits(const DisplaySettings& show) const;
    // Opens the window for the show, or opens it again at another size; false after
    // ShowWindow's line.
    bool open(const DisplaySettings& show);
    // The show's record fitted into this window, for drawing it there.
    DisplaySettings place(const DisplaySettings& show) const { return show.fitIn(width, height); }
    // The window's width against its show's, in whole percent rounded down: 100 only at
    // the show's own size.
    int32_t scalePercent() const;

private:
    bool restartVideo();

    int32_t desktopWidth = 0;
    int32_t desktopHeight = 0;
    int32_t width = 0;  // 0 until a window is open
    int32_t height = 0;
    int32_t showWidth = 0;  // of the show the window was opened for
};
