/*
 * Draws the preview's text band and, when levels are given, a bar chart hanging under it, in
 * immediate-mode GL. draw saves the GL state, sets up a projection in window pixels, paints the
 * dark backdrop and then the text, passes any levels to drawLevels, and restores the state.
 * bandHeight and rowHeight hold the layout that the drawing helpers share.
 */
#include "tools/vesk-preview/Overlay.h"

#include <GL/gl.h>

#include "tools/vesk-preview/OverlayFont.h"

namespace {

// Adds four vertices to a GL_QUADS batch the caller has already begun; drawText emits a whole line
// of text in one such batch.
void pixelQuad(int x, int y, int size) {
    glVertex2i(x, y);
    glVertex2i(x + size, y);
    glVertex2i(x + size, y + size);
    glVertex2i(x, y + size);
}

// Bass, mid, treble, level.
const float kBarColours[kMusicBandCount][3] = {
    {1.0f, 0.35f, 0.25f}, {0.35f, 1.0f, 0.4f}, {0.4f, 0.6f, 1.0f}, {1.0f, 1.0f, 1.0f}};
const int kNameColumns = 7;  // the longest name and a blank

// Opens its own glBegin, so it must not be called inside another batch.
void rectangle(int left, int top, int right, int bottom) {
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(right, top);
    glVertex2i(right, bottom);
    glVertex2i(left, bottom);
    glEnd();
}

void drawText(const std::string& text, int top) {
    const int size = Overlay::kScale;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (size_t i = 0; i < text.size(); ++i) {
        // Glyph cells are 6 * 2 = 12 pixels apart, so the character at index 3 starts at 4 + 36 =
        // 40.
        const int left = Overlay::kMargin + static_cast<int>(i) * OverlayFont::kAdvance * size;
        for (int y = 0; y < OverlayFont::kGlyphHeight; ++y) {
            for (int x = 0; x < OverlayFont::kGlyphWidth; ++x) {
                if (OverlayFont::pixel(text[i], x, y)) {
                    pixelQuad(left + x * size, top + y * size, size);
                }
            }
        }
    }
    glEnd();
}

void drawLevels(const float* levels, int windowWidth) {
    const int top = Overlay::bandHeight();
    const int row = Overlay::rowHeight();
    // With 7 columns of 12 pixels after the margin, every bar starts at x = 88, clear of the
    // names.
    const int barLeft = Overlay::kMargin + kNameColumns * OverlayFont::kAdvance * Overlay::kScale;
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    rectangle(0, top, windowWidth, top + kMusicBandCount * row);
    for (int32_t b = 0; b < kMusicBandCount; ++b) {
        const int rowTop = top + b * row;
        drawText(kMusicBandNames[b], rowTop + Overlay::kMargin / 2);
        const float value = levels[b] < 0.0f ? 0.0f : levels[b] > 1.0f ? 1.0f : levels[b];
        // Set again in each row because drawText leaves the colour white.
        glColor4f(kBarColours[b][0], kBarColours[b][1], kBarColours[b][2], 1.0f);
        // Adding 0.5 rounds to the nearest pixel: a level of 0.999 gives 199.8 and draws 200.
        const int length = static_cast<int>(value * Overlay::kBarLength + 0.5f);
        rectangle(barLeft, rowTop + Overlay::kMargin / 2, barLeft + length, rowTop + row - Overlay::kMargin / 2);
    }
}

}  // namespace

int Overlay::bandHeight() {
    return OverlayFont::kGlyphHeight * kScale + 2 * kMargin;
}

int Overlay::rowHeight() {
    return OverlayFont::kGlyphHeight * kScale + kMargin;
}

void Overlay::draw(const std::string& text, const float* levels, int windowWidth,
                   int windowHeight) {
    // Attributes include the viewport and matrix mode but not the matrices themselves, which are
    // pushed separately.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Pixel units with y growing downwards, so the band hangs from the top edge.
    glOrtho(0.0, windowWidth, windowHeight, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    // The flipped y axis reverses the quads' winding, so culling left on by the show could remove
    // them.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    rectangle(0, 0, windowWidth, bandHeight());
    drawText(text, kMargin);
    if (levels != nullptr) drawLevels(levels, windowWidth);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
