// Fonts read from files, with the rasteriser's answers the text objects build on, and
// UTF-8 texts decoded into the letters they hold.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "resources/FontFace.h"
#include "resources/Utf8Text.h"
#include "tests/support/GlWindow.h"

namespace {

const std::string kFont = VESK_SOURCE_DIR "/data/DejaVuSans.ttf";

// A file that cannot be opened gives an empty string, not an error, so a caller has to check the
// size itself.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Refusal {
    const char* name;
    std::string bytes;  // the file's; empty for a file that is not there
    const char* reason;
};

TEST(FontFaceTest, RefusesWhatIsNoFontWithOneLine) {
    const std::string font = bytesOf(kFont);
    // Without the font's bytes the two cut cases below would shrink to empty files and pass
    // without testing a damaged font.
    ASSERT_GT(font.size(), 1000u);
    const Refusal refusals[] = {
        {"missing", "", "could not open it"},
        {"text", "this is no font at all\n", "it is not a TrueType or OpenType font"},
        {"empty", std::string("\0", 0), "it is not a TrueType or OpenType font"},
        {"cut short", font.substr(0, font.size() / 2), "it is not a TrueType or OpenType font"},
        {"header only", font.substr(0, 40), "it is not a TrueType or OpenType font"},
    };
    TempDir dir;
    for (const Refusal& refusal : refusals) {
        const std::string path = dir.file(std::string(refusal.name) + ".ttf");
        // Only the name marks the missing case: its path is never created, so load fails at
        // opening, while every other case gets a file to read.
        if (std::string(refusal.name) != "missing") {
            // The stream is a temporary, closed at the end of this statement, so the bytes are on
            // disk before load reads them.
            std::ofstream(path, std::ios::binary) << refusal.bytes;
        }
        FontFace face;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(face.load(path)) << refusal.name;
        // Comparing the whole captured text, not searching in it, also fails on a second line or a
        // warning from elsewhere in load.
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Unable to load a font: " + path + ": " + refusal.reason + "\n")
            << refusal.name;
        // A refused font answers every question as an empty one would.
        EXPECT_EQ(face.glyphIndex('A'), 0) << refusal.name;
        EXPECT_EQ(face.advance(1), 0) << refusal.name;
    }
}

TEST(FontFaceTest, FindsLatinLettersAndKernsPairs) {
    FontFace face;
    ASSERT_TRUE(face.load(kFont));
    EXPECT_GT(face.ascent(), 0);
    EXPECT_LT(face.descent(), 0);
    // Letters beyond ASCII (é, ß, ł, ž) as code points; glyph 0 is the font's missing glyph, so
    // any other index means the letter was found.
    for (const uint32_t letter : {0xE9u, 0xDFu, 0x142u, 0x17Eu, uint32_t{'A'}}) {
        EXPECT_NE(face.glyphIndex(letter), 0) << std::hex << letter;
    }
    EXPECT_EQ(face.glyphIndex(0x16A0), 0) << "DejaVu Sans has no runes";
    // Kerning takes glyph indices, not code points. A and V lean into each other and move closer,
    // which is a negative value; two upright H's need no change.
    EXPECT_LT(face.kerning(face.glyphIndex('A'), face.glyphIndex('V')), 0);
    EXPECT_EQ(face.kerning(face.glyphIndex('H'), face.glyphIndex('H')), 0);
    // Rasterised at twice the scale, a glyph's box is twice as tall, give or take the
    // rounding to whole pixels at each edge.
    const int h = face.glyphIndex('H');
    // The descent is negative, so the subtraction adds up the full line height, and the scale maps
    // it to 40 pixels: an ascent of 1900 and a descent of -500 would give 40 / 2400.
    const float scale = 40.0f / static_cast<float>(face.ascent() - face.descent());
    const GlyphBox small = face.pixelBox(h, scale, scale);
    const GlyphBox large = face.pixelBox(h, 2 * scale, 2 * scale);
    EXPECT_GT(small.height(), 20);
    EXPECT_NEAR(large.height(), 2 * small.height(), 2);
    // One byte per pixel, rows packed without padding, which is why the box's width is also passed
    // as the stride. Starting from 0, only what rasterise writes can count as covered.
    std::vector<unsigned char> pixels(static_cast<size_t>(small.width() * small.height()), 0);
    face.rasterise(h, scale, scale, pixels.data(), small.width());
    int covered = 0;
    for (const unsigned char value : pixels) covered += value == 255 ? 1 : 0;
    // Counts fully covered pixels only, not the soft edges: a box 29 pixels tall needs more than
    // 116 of them, over four a row on average.
    EXPECT_GT(covered, small.height() * 4) << "two stems and a bar are solid";
}

struct Decoding {
    const char* name;
    std::string text;
    std::vector<uint32_t> points;
    std::vector<size_t> malformed;  // the bytes that begin no well-formed sequence
};

// Each byte that fits no sequence becomes its own replacement mark, and malformed gives its offset
// in the bytes, not its index among the points. "a\xE2\x82" keeps the 'a' and yields two marks, at
// offsets 1 and 2. A replacement mark really present in the text decodes to the same point, so
// only malformed tells the two apart.
TEST(Utf8TextTest, DecodesLettersAndMarksWhatIsNoUtf8) {
    constexpr uint32_t kBad = Utf8Text::kReplacement;
    const Decoding cases[] = {
        {"ascii", "Ab\n", {'A', 'b', '\n'}, {}},
        {"latin", "\xC3\xA9\xC3\x9F\xC5\x82", {0xE9, 0xDF, 0x142}, {}},
        {"three and four bytes", "\xE2\x82\xAC\xF0\x9F\x98\x80", {0x20AC, 0x1F600}, {}},
        {"the replacement mark itself", "\xEF\xBF\xBD", {kBad}, {}},
        {"latin-1 byte", "caf\xE9!", {'c', 'a', 'f', kBad, '!'}, {3}},
        {"stray continuation", "\x80x", {kBad, 'x'}, {0}},
        {"overlong", "\xC0\xAF", {kBad, kBad}, {0, 1}},
        {"surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}, {0, 1, 2}},
        {"cut short", "a\xE2\x82", {'a', kBad, kBad}, {1, 2}},
        {"beyond unicode", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}, {0, 1, 2, 3}},
    };
    for (const Decoding& c : cases) {
        EXPECT_EQ(Utf8Text::decode(c.text), c.points) << c.name;
        EXPECT_EQ(Utf8Text::malformed(c.text), c.malformed) << c.name;
    }
    // Round trips through each encoded length: one byte for 0x41, two for 0xE9 and 0x142, three
    // for 0x20AC and four for 0x1F600.
    for (const uint32_t point : {0x41u, 0xE9u, 0x142u, 0x20ACu, 0x1F600u}) {
        EXPECT_EQ(Utf8Text::decode(Utf8Text::encode(point)), std::vector<uint32_t>{point});
    }
}

}  // namespace
