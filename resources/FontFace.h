#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

// Where a glyph's pixels lie around its pen position at a scale: whole pixels, x to the
// right, y downwards from the baseline (as the rasteriser counts them).
struct GlyphBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

// A TrueType or OpenType font file, read whole and kept for the run. Knows nothing of
// OpenGL: it answers glyph questions in font units and rasterises glyphs into memory,
// so a show can be checked without a display. Glyph 0 is the font's missing-letter box.
class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // False after one line on stderr ("Unable to load a font: " ...).
    bool load(const std::string& file);
    // 0 (the missing-letter box) when the font has no glyph for the code point.
    int glyphIndex(uint32_t codePoint) const;
    // Font units; ascent above the baseline is positive, descent below it negative.
    int ascent() const { return ascentUnits; }
    int descent() const { return descentUnits; }
    int lineGap() const { return lineGapUnits; }
    int advance(int glyph) const;
    // Font units between two glyphs beyond their advance (negative pulls them together).
    int kerning(int first, int second) const;
    // The glyph's outline box in font units, y up; all zero for an empty glyph.
    void outlineBox(int glyph, int& left, int& bottom, int& right, int& top) const;
    // Pixels per font unit across and up, e.g. pixelHeight / (ascent - descent).
    GlyphBox pixelBox(int glyph, float scaleX, float scaleY) const;
    // Antialiased coverage of the glyph into out (box's width x height, rows of stride
    // bytes, top row first).
    void rasterise(int glyph, float scaleX, float scaleY, unsigned char* out, int stride) const;

private:
    // False after the line; bytes then holds nothing.
    bool readBytes(const std::string& file);

    std::vector<unsigned char> bytes;
    std::unique_ptr<stbtt_fontinfo> info;
    int ascentUnits = 0;
    int descentUnits = 0;
    int lineGapUnits = 0;
};
