#pragma once

#include <cstdint>
#include <vector>

#include "resources/FontFace.h"

// A text's glyphs rasterised at one pixel size into one texture of coverage, packed in rows.
// Built when a text is first drawn at a size (per output: the window, a render's
// size, a buffer) and kept; drawing from it rasterises nothing. Needs a GL context.
class GlyphAtlas {
public:
    struct Glyph {
        GlyphBox box;  // pixels around the pen at the atlas's scale, y down
        float s0 = 0.0f, t0 = 0.0f, s1 = 0.0f, t1 = 0.0f;  // top-left and bottom-right
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Rasterises glyphs at letter heights of pixelsX across and pixelsY up (the font's
    // ascent to descent). Letters too large for the largest texture are rasterised
    // smaller: scale() then says how much larger to draw them. Any earlier texture goes.
    void build(const FontFace& font, const std::vector<int>& glyphs, int pixelsX, int pixelsY);
    bool holds(int pixelsX, int pixelsY) const {
        return texture != 0 && builtX == pixelsX && builtY == pixelsY;
    }
    uint32_t textureName() const { return texture; }
    float scale() const { return drawScale; }
    const Glyph& glyph(int slot) const { return slots[slot]; }
    // Which atlas to rebuild when a text needs a size none holds: the least recent.
    uint64_t lastUse = 0;

private:
    bool pack(const FontFace& font, const std::vector<int>& glyphs, float scaleX, float scaleY,
              int maxEdge);
    void upload(const FontFace& font, const std::vector<int>& glyphs, float scaleX, float scaleY);
    void release();

    uint32_t texture = 0;
    int builtX = 0;
    int builtY = 0;
    int width = 0;
    int height = 0;
    float drawScale = 1.0f;
    std::vector<Glyph> slots;
    std::vector<int> placeX;  // per slot, the glyph's top-left texel
    std::vector<int> placeY;
};
