#pragma once

#include <cstdint>

#include "runtime/DisplaySettings.h"

// The one way every program opens the window a show is drawn in: the SDL video mode,
// the caption, the hidden cursor where asked, and the GL state every show starts from.
// SDL's video must be initialised.
class ShowWindow {
public:
    struct Options {
        // The window in pixels; ignored when fullScreen is set.
        int32_t windowWidth = 800;
        int32_t windowHeight = 600;
        // Full screen at the desktop's own mode: the display is never switched to the
        // show's size, the picture is fitted into the screen instead.
        bool fullScreen = false;
        // One swap per display refresh where the driver allows it.
        bool swapControl = false;
        bool hideCursor = false;
    };

    // The desktop's current mode, as SDL reports it before the first video mode is set;
    // false when it does not know one.
    static bool desktopSize(int32_t& width, int32_t& height);
    // Opens the window for the show and sets the fixed GL state. placed is the show's
    // record fitted into what opened (letterboxed where the aspects differ). False after
    // the line "Unable to set WxHxD video: " and SDL's reason.
    static bool open(const DisplaySettings& show, const Options& options,
                     DisplaySettings& placed);
    // What open() does once the window is there, for a drawing surface of another kind
    // (OffscreenContext) that is current: the show fitted into width x height, and the
    // fixed GL state for it.
    static DisplaySettings placeIn(const DisplaySettings& show, int32_t width, int32_t height);
};
