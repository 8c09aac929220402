#pragma once

#include <string>

// A 5 x 7 pixel font for the show's titles: upper-case letters, digits, space and a few marks.
class PixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // True when the pixel (x, y) of the glyph of c is set; y counts from the top row. Characters
    // the font does not have are blank.
    static bool pixel(char c, int x, int y);

    // Width in glyph pixels of a text, one blank column between glyphs.
    static int textWidth(const std::string& text) {
        return text.empty() ? 0 : static_cast<int>(text.size()) * (kGlyphWidth + 1) - 1;
    }
};
