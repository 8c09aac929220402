/*
 * Builds the texture a text draws its glyphs from. A build drops the old texture, then tries pack
 * at smaller and smaller sizes until the layout fits, and only then does upload rasterise the
 * glyphs and create the texture. The two halves share slots, placeX and placeY, all indexed by the
 * glyph's position in the list, so upload must get the list and scales of the pack that succeeded.
 * A GL context must be current throughout.
 */
#include "objects/GlyphAtlas.h"

#include <GL/gl.h>

#include <algorithm>
#include <numeric>

#include "resources/TextureUpload.h"

namespace {

// Between glyphs, so that linear filtering of one never reaches into its neighbour.
constexpr int kPadding = 1;
// Largest texture edge an atlas may take even where the driver allows more.
constexpr int kLargestEdge = 4096;

int nextPowerOfTwo(int n) {
    int power = 1;
    while (power < n && power < (1 << 30)) power *= 2;
    return power;
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    release();
}

void GlyphAtlas::release() {
    // Name 0 stands for no texture, so releasing twice or before the first build makes no GL call.
    if (texture == 0) return;
    const GLuint name = texture;
    glDeleteTextures(1, &name);
    texture = 0;
}

void GlyphAtlas::build(const FontFace& font, const std::vector<int>& glyphs, int pixelsX,
                       int pixelsY) {
    release();
    // The size asked for is kept, not the halved one, so that holds() recognises the same request
    // next time.
    builtX = pixelsX;
    builtY = pixelsY;
    GLint driverEdge = kLargestEdge;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driverEdge);
    const int maxEdge = std::min(static_cast<int>(driverEdge), kLargestEdge);
    const float units = static_cast<float>(font.ascent() - font.descent());
    // Halved until the glyphs fit: a letter larger than any texture is drawn enlarged.
    int rasterX = pixelsX;
    int rasterY = pixelsY;
    drawScale = 1.0f;
    while (!pack(font, glyphs, rasterX / units, rasterY / units, maxEdge)) {
        // Nothing smaller is left to try; the texture stays 0, so holds() answers false.
        if (rasterX <= 1 && rasterY <= 1) return;
        rasterX = std::max(1, rasterX / 2);
        rasterY = std::max(1, rasterY / 2);
        // Divided afresh each time because halving rounds down: 301 becomes 150, which gives about
        // 2.007 rather than 2.
        drawScale = static_cast<float>(pixelsY) / static_cast<float>(rasterY);
    }
    upload(font, glyphs, rasterX / units, rasterY / units);
}

// Rows of glyphs, tallest first, in a square-ish power-of-two texture.
bool GlyphAtlas::pack(const FontFace& font, const std::vector<int>& glyphs, float scaleX,
                      float scaleY, int maxEdge) {
    const size_t count = glyphs.size();
    slots.assign(count, Glyph{});
    placeX.assign(count, 0);
    placeY.assign(count, 0);
    int64_t area = 0;
    int widest = 1;
    for (size_t i = 0; i < count; ++i) {
        slots[i].box = font.pixelBox(glyphs[i], scaleX, scaleY);
        area += static_cast<int64_t>(slots[i].box.width() + kPadding) *
                (slots[i].box.height() + kPadding);
        widest = std::max(widest, slots[i].box.width() + 2 * kPadding);
    }
    // The area is only a lower estimate, as rows leave gaps, so the height is worked out after
    // placing and may still fail.
    int edge = nextPowerOfTwo(widest);
    while (static_cast<int64_t>(edge) * edge < area && edge < maxEdge) edge *= 2;
    if (edge > maxEdge) return false;
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    // Indexes are sorted instead of slots, so slot i goes on describing glyphs[i].
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return slots[a].box.height() > slots[b].box.height();
    });
    int x = kPadding;
    int y = kPadding;
    int rowHeight = 0;
    for (const size_t i : order) {
        const GlyphBox& box = slots[i].box;
        // With an edge of 64 and x at 50, a glyph 14 wide needs 65 and starts a new row.
        if (x + box.width() + kPadding > edge) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        placeX[i] = x;
        placeY[i] = y;
        x += box.width() + kPadding;
        rowHeight = std::max(rowHeight, box.height());
    }
    width = edge;
    // With y at 40 and a last row 20 high, 61 texels are needed and 64 are taken.
    height = nextPowerOfTwo(y + rowHeight + kPadding);
    return height <= maxEdge;
}

void GlyphAtlas::upload(const FontFace& font, const std::vector<int>& glyphs, float scaleX,
                        float scaleY) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height, 0);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& glyph = slots[i];
        // The atlas width is passed as the row stride, so the glyph lands directly in its place.
        unsigned char* at = pixels.data() + static_cast<size_t>(placeY[i]) * width + placeX[i];
        font.rasterise(glyphs[i], scaleX, scaleY, at, width);
        glyph.s0 = static_cast<float>(placeX[i]) / width;
        glyph.t0 = static_cast<float>(placeY[i]) / height;
        glyph.s1 = static_cast<float>(placeX[i] + glyph.box.width()) / width;
        glyph.t1 = static_cast<float>(placeY[i] + glyph.box.height()) / height;
    }
    // White with the coverage as alpha rather than alpha alone: modulated by the text's
    // colour both give that colour, but the browser's OpenGL emulation multiplies an
    // alpha-only texture's black into it.
    std::vector<unsigned char> texels(pixels.size() * 2, 255);
    for (size_t i = 0; i < pixels.size(); ++i) texels[i * 2 + 1] = pixels[i];
    GLuint name = 0;
    glGenTextures(1, &name);
    texture = name;
    glBindTexture(GL_TEXTURE_2D, name);
    TextureUpload::setTextureParameters(GL_LINEAR, GL_CLAMP);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // A row is width * 2 bytes; an atlas one texel wide, as an empty list gives, would be misread
    // at alignment 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, width, height, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}
