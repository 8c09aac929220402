#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FontFace;

// A text's letters set in a font, once, in font units: which glyph each letter is, where
// its pen stands on its line (kerning applied) and where each line's ink begins and
// ends. What changes while the show runs (size, spacing, alignment, scroll) is applied
// to these numbers when drawing, so nothing here is redone per frame.
class TextLayout {
public:
    struct Letter {
        int slot = 0;       // index into glyphs()
        int line = 0;       // 0 for the first line
        int column = 0;     // letters before it on its line
        float penX = 0.0f;  // font units from its line's first pen position
    };
    // The ink's extent on the line at spacing 0, for alignment, and the columns of the
    // letters that reach furthest either way. Spacing moves each letter by its column, so
    // at any spacing the ink runs between those two edges, each moved by its letter's
    // column (short of spacing that pushes letters past each other).
    struct Line {
        float inkLeft = 0.0f;  // font units from the line's first pen position
        float inkRight = 0.0f;
        int leftColumn = 0;
        int rightColumn = 0;
        int letters = 0;
    };

    // Words are UTF-8; '\n' breaks the line. Every other character is a letter, a space
    // included, and one the font lacks is its missing-letter box (glyph 0).
    void set(const FontFace& font, const std::string& words);
    const std::vector<Letter>& letters() const { return letterList; }
    const std::vector<Line>& lines() const { return lineList; }
    // The distinct glyphs of the text, in order of first use.
    const std::vector<int>& glyphs() const { return glyphList; }

private:
    int slotOf(int glyph);
    void finishLine(const FontFace& font, int firstLetter, float pen);

    std::vector<Letter> letterList;
    std::vector<Line> lineList;
    std::vector<int> glyphList;
};
