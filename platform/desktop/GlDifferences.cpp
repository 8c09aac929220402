#include "platform/GlDifferences.h"

#include <SDL.h>

GLint GlDifferences::textureWrap(GLint wrap) {
    return wrap;
}

GLenum GlDifferences::bufferFormat(GLenum format) {
    return format;
}

// A driver may refuse it; the show then runs unpaced.
void GlDifferences::requestSwapControl() {
    SDL_GL_SetAttribute(SDL_GL_SWAP_CONTROL, 1);
}

void GlDifferences::setSphereMapMode() {
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
}
