#pragma once

// A 5 x 7 pixel font of printable ASCII, built in so the preview's overlay needs no font
// file or library. Characters outside it draw as a small box.
class OverlayFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = kGlyphWidth + 1;  // one blank column between glyphs

    // True when pixel (x, y) of c's glyph is set; y counts from the top row.
    static bool pixel(char c, int x, int y);
};
