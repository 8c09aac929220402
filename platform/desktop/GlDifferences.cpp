#include "platform/GlDifferences.h"

#include <GL/glext.h>
#include <SDL.h>

#include <cstring>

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

int GlDifferences::linesAddedToFragmentShader(bool) {
    return 0;
}

// Without float textures the values are kept as bytes, and what lies above 1 reads 1.
GLint GlDifferences::floatTextureFormat() {
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    const bool floats =
        extensions != nullptr && std::strstr(extensions, "GL_ARB_texture_float") != nullptr;
    return floats ? GL_LUMINANCE32F_ARB : GL_LUMINANCE;
}
