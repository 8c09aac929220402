#pragma once

#include <string>

// Draws one line of text over the finished frame, in the window's top-left corner: white
// pixels of the built-in font on a dark band. Called after all pipes are drawn, so no
// buffer ever captures it; leaves every GL state and matrix as it found them.
class Overlay {
public:
    static constexpr int kScale = 2;   // screen pixels per font pixel
    static constexpr int kMargin = 4;  // screen pixels around the text

    static void draw(const std::string& text, int windowWidth, int windowHeight);
    // The band's height in screen pixels, from the window's top edge.
    static int bandHeight();
};
