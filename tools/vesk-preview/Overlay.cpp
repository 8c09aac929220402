#include "tools/vesk-preview/Overlay.h"

#include <GL/gl.h>

#include "tools/vesk-preview/OverlayFont.h"

namespace {

void pixelQuad(int x, int y, int size) {
    glVertex2i(x, y);
    glVertex2i(x + size, y);
    glVertex2i(x + size, y + size);
    glVertex2i(x, y + size);
}

void drawBand(int width, int height) {
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    glBegin(GL_QUADS);
    glVertex2i(0, 0);
    glVertex2i(width, 0);
    glVertex2i(width, height);
    glVertex2i(0, height);
    glEnd();
}

void drawText(const std::string& text) {
    const int size = Overlay::kScale;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (size_t i = 0; i < text.size(); ++i) {
        const int left = Overlay::kMargin + static_cast<int>(i) * OverlayFont::kAdvance * size;
        for (int y = 0; y < OverlayFont::kGlyphHeight; ++y) {
            for (int x = 0; x < OverlayFont::kGlyphWidth; ++x) {
                if (OverlayFont::pixel(text[i], x, y)) {
                    pixelQuad(left + x * size, Overlay::kMargin + y * size, size);
                }
            }
        }
    }
    glEnd();
}

}  // namespace

int Overlay::bandHeight() {
    return OverlayFont::kGlyphHeight * kScale + 2 * kMargin;
}

void Overlay::draw(const std::string& text, int windowWidth, int windowHeight) {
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
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawBand(windowWidth, bandHeight());
    drawText(text);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
