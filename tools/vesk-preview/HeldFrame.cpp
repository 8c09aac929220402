/*
 * Copies a rendered frame into an OpenGL texture and can draw it back pixel for pixel. keep makes
 * the texture large enough through makeRoom and fills it, put draws it if a copy succeeded, and
 * forget returns to the empty state. keep and put need a current context.
 */
#include "tools/vesk-preview/HeldFrame.h"

#include <GL/gl.h>

namespace {

// GL 1.1 textures have power-of-two sides.
int powerOfTwoAtLeast(int size) {
    // 800 gives 1024, and 1024 stays as it is.
    int edge = 1;
    while (edge < size) edge *= 2;
    return edge;
}

}  // namespace

bool HeldFrame::makeRoom(int newWidth, int newHeight) {
    if (texture != 0 && newWidth <= textureWidth && newHeight <= textureHeight) return true;
    if (texture == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture = name;
    }
    if (texture == 0) return false;
    textureWidth = powerOfTwoAtLeast(newWidth);
    textureHeight = powerOfTwoAtLeast(newHeight);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps, and without them the texture would count as
    // incomplete and not be drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // A null pointer reserves storage with undefined contents; keep fills only the frame's corner
    // of it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, textureWidth, textureHeight, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, nullptr);
    return true;
}

void HeldFrame::keep(uint32_t timeMs, int newWidth, int newHeight) {
    // Cleared first, so a failed attempt leaves put with nothing to draw rather than an older
    // frame.
    kept = false;
    if (newWidth <= 0 || newHeight <= 0 || !makeRoom(newWidth, newHeight)) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Copies from the lower left of the current read buffer, so the frame must still be there when
    // keep is called.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, newWidth, newHeight);
    width = newWidth;
    height = newHeight;
    keptMs = timeMs;
    kept = true;
}

void HeldFrame::put() const {
    if (!kept) return;
    // This saves enables, viewport, bindings and matrix mode but not the matrices themselves,
    // which is why both are pushed separately.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit per pixel, matching the viewport below.
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The texels as they are, not tinted by the current colour.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // Only the used part of the texture is drawn: 800 pixels of 1024 give 0.78125.
    const float s = static_cast<float>(width) / textureWidth;
    const float t = static_cast<float>(height) / textureHeight;
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(0, 0);
    glTexCoord2f(s, 0.0f);
    glVertex2i(width, 0);
    glTexCoord2f(s, t);
    glVertex2i(width, height);
    glTexCoord2f(0.0f, t);
    glVertex2i(0, height);
    glEnd();
    // glPopMatrix acts on the current mode, so each stack is selected before its pop; the mode the
    // caller had returns with glPopAttrib.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

void HeldFrame::forget() {
    // Makes no GL call; the name is simply dropped, and the next keep generates a new texture.
    texture = 0;
    textureWidth = 0;
    textureHeight = 0;
    kept = false;
}
