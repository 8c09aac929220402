#pragma once

#include <string>

#include "runtime/MusicBand.h"

// Draws one line of text over the finished frame, in the window's top-left corner: white
// pixels of the built-in font on a dark band, and under it, for a show with music, the
// soundtrack's levels as one bar each, named. Called after all pipes are drawn, so no
// buffer ever captures it; leaves every GL state and matrix as it found them.
class Overlay {
public:
    static constexpr int kScale = 2;   // screen pixels per font pixel
    static constexpr int kMargin = 4;  // screen pixels around the text

    static constexpr int kBarLength = 200;  // screen pixels of a level of 1

    // levels: one value 0..1 per MusicBand, or null to draw the line alone.
    static void draw(const std::string& text, const float* levels, int windowWidth,
                     int windowHeight);
    // The band's height in screen pixels, from the window's top edge.
    static int bandHeight();
    // The height of one level's row under the band.
    static int rowHeight();
};
