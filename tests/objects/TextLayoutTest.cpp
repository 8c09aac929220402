// Words set in a font once, before any drawing: kerning, lines and the ink's extent.
#include <gtest/gtest.h>

#include "objects/TextLayout.h"
#include "resources/FontFace.h"

namespace {

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(font.load(VESK_SOURCE_DIR "/data/DejaVuSans.ttf")); }
    FontFace font;
};

TEST_F(TextLayoutTest, KerningPullsAVTogether) {
    TextLayout layout;
    layout.set(font, "AV");
    ASSERT_EQ(layout.letters().size(), 2u);
    const float advanceOfA = static_cast<float>(font.advance(font.glyphIndex('A')));
    EXPECT_LT(layout.letters()[1].penX, advanceOfA);
    EXPECT_EQ(layout.letters()[1].penX,
              advanceOfA + font.kerning(font.glyphIndex('A'), font.glyphIndex('V')));
}

TEST_F(TextLayoutTest, LineBreaksStartNewLinesAndAreNoLetters) {
    TextLayout layout;
    layout.set(font, "ab\n\nc d");
    ASSERT_EQ(layout.letters().size(), 5u);
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_EQ(layout.lines()[0].letters, 2);
    EXPECT_EQ(layout.lines()[1].letters, 0);
    EXPECT_EQ(layout.lines()[2].letters, 3);
    const TextLayout::Letter& c = layout.letters()[2];
    EXPECT_EQ(c.line, 2);
    EXPECT_EQ(c.column, 0);
    EXPECT_EQ(c.penX, 0.0f);
    EXPECT_EQ(layout.letters()[4].column, 2);
    // a, b, c, space and d: one glyph each, the missing-letter box among none.
    EXPECT_EQ(layout.glyphs().size(), 5u);
}

TEST_F(TextLayoutTest, TheInksExtentLeavesOutBearingsAndSpaces) {
    TextLayout layout;
    layout.set(font, " I ");
    const TextLayout::Line& line = layout.lines()[0];
    int left = 0, bottom = 0, right = 0, top = 0;
    font.outlineBox(font.glyphIndex('I'), left, bottom, right, top);
    const float pen = static_cast<float>(font.advance(font.glyphIndex(' ')));
    EXPECT_EQ(line.inkLeft, pen + left);
    EXPECT_EQ(line.inkRight, pen + right);
    EXPECT_EQ(line.leftColumn, 1);
    EXPECT_EQ(line.rightColumn, 1);
}

// Spacing moves each letter by its column: the ink's edges keep the columns of the letters
// that make them, blanks before and after left out.
TEST_F(TextLayoutTest, TheInksEdgesKeepTheColumnsOfTheirLetters) {
    TextLayout layout;
    layout.set(font, "  Vesk \nab");
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0].leftColumn, 2);
    EXPECT_EQ(layout.lines()[0].rightColumn, 5);
    EXPECT_EQ(layout.lines()[1].leftColumn, 0);
    EXPECT_EQ(layout.lines()[1].rightColumn, 1);
}

}  // namespace
