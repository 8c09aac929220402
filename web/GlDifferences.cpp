#include "platform/GlDifferences.h"

// Clamping to the edge texel is what GL_CLAMP looks like in every picture whose border
// is not drawn magnified.
GLint GlDifferences::textureWrap(GLint wrap) {
    return wrap == GL_CLAMP ? GL_CLAMP_TO_EDGE : wrap;
}

// Buffers, whose only contents are copies of the canvas, are RGB.
GLenum GlDifferences::bufferFormat(GLenum format) {
    return format == GL_RGBA ? GL_RGB : format;
}

void GlDifferences::requestSwapControl() {}

void GlDifferences::setSphereMapMode() {}

int GlDifferences::linesAddedToFragmentShader(bool usesDerivatives) {
    return usesDerivatives ? 1 : 0;
}

// The page's WebGL has every extension the browser offers switched on, float textures
// (OES_texture_float) among them, and wants the same format inside as outside.
GLint GlDifferences::floatTextureFormat() {
    return GL_LUMINANCE;
}
