/*
 * Sets a text in one pass over its decoded code points. A pen moves along in font units, each
 * letter records where it stands, and a line break or the end of the words closes the line, whose
 * ink is then measured from the letters just stored. Letters name their glyph by its place in a
 * list of distinct ones, and that list is in turn what the measuring looks glyphs up in.
 */
#include "objects/TextLayout.h"

#include <algorithm>

#include "resources/FontFace.h"
#include "resources/Utf8Text.h"

namespace {

constexpr uint32_t kLineBreak = '\n';

}  // namespace

// Words of n breaks give n + 1 lines: "ab\n\nc" gives lines of 2, 0 and 1 letters, and empty words
// one line without letters.
void TextLayout::set(const FontFace& font, const std::string& words) {
    letterList.clear();
    lineList.clear();
    glyphList.clear();
    float pen = 0.0f;
    int previous = -1;
    int lineStart = 0;
    for (const uint32_t point : Utf8Text::decode(words)) {
        if (point == kLineBreak) {
            finishLine(font, lineStart, pen);
            lineStart = static_cast<int>(letterList.size());
            pen = 0.0f;
            // Forgetting the last glyph keeps the first letter of the new line from being kerned
            // against the old line's end.
            previous = -1;
            continue;
        }
        const int glyph = font.glyphIndex(point);
        if (previous >= 0) pen += static_cast<float>(font.kerning(previous, glyph));
        Letter letter;
        letter.slot = slotOf(glyph);
        // Only finished lines are in the list, so its size is the index of the line still being
        // set.
        letter.line = static_cast<int>(lineList.size());
        letter.column = static_cast<int>(letterList.size()) - lineStart;
        letter.penX = pen;
        letterList.push_back(letter);
        pen += static_cast<float>(font.advance(glyph));
        previous = glyph;
    }
    finishLine(font, lineStart, pen);
}

int TextLayout::slotOf(int glyph) {
    const auto found = std::find(glyphList.begin(), glyphList.end(), glyph);
    if (found != glyphList.end()) return static_cast<int>(found - glyphList.begin());
    // Appending only keeps the slots already handed to letters valid.
    glyphList.push_back(glyph);
    return static_cast<int>(glyphList.size()) - 1;
}

// The ink runs from the leftmost outline to the rightmost, over every letter with any;
// a line of spaces alone has its pen's extent instead, so it still has a place. Of letters
// reaching equally far, the one that spacing moves further out marks the edge.
void TextLayout::finishLine(const FontFace& font, int firstLetter, float pen) {
    Line line;
    line.letters = static_cast<int>(letterList.size()) - firstLetter;
    bool inked = false;
    for (size_t i = static_cast<size_t>(firstLetter); i < letterList.size(); ++i) {
        int left = 0, bottom = 0, right = 0, top = 0;
        font.outlineBox(glyphList[letterList[i].slot], left, bottom, right, top);
        if (left == right) continue;
        const Letter& letter = letterList[i];
        const float inkLeft = letter.penX + static_cast<float>(left);
        const float inkRight = letter.penX + static_cast<float>(right);
        if (!inked || inkLeft < line.inkLeft) {
            line.inkLeft = inkLeft;
            line.leftColumn = letter.column;
        }
        if (!inked || inkRight >= line.inkRight) {
            line.inkRight = inkRight;
            line.rightColumn = letter.column;
        }
        inked = true;
    }
    if (!inked) line.inkRight = pen;
    lineList.push_back(line);
}
