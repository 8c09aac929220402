#pragma once

#include <GL/gl.h>

// What the engine's OpenGL 1.1 drawing needs to do differently where the driver lacks
// part of it: the browser's WebGL 1, under Emscripten's OpenGL 1.x emulation. Desktop
// drivers take everything as asked (platform/desktop), the browser its substitutes (web/).
namespace GlDifferences {

// The wrap mode a texture is given for the script's wrap (WebGL has no GL_CLAMP).
GLint textureWrap(GLint wrap);
// The format a buffer of the given format is made with (the page's canvas has no alpha,
// and WebGL refuses to copy pixels without alpha into an RGBA texture).
GLenum bufferFormat(GLenum format);
// Asks for one buffer swap per display refresh; before the video mode is set, as SDL 1.2
// wants. A browser paces every page by its display itself.
void requestSwapControl();
// The mode of texture-coordinate generation that sphere-mapped meshes switch on. The
// browser has none (its emulation throws): its meshes get coordinates worked out on the
// CPU instead (SphereMapCoordinates).
void setSphereMapMode();
// Lines the GL layer itself puts before the text of a fragment shader, which shift the
// compiler's line numbers: the browser's emulation adds an #extension line to one that
// uses derivatives (dFdx, dFdy, fwidth). Desktop drivers add none.
int linesAddedToFragmentShader(bool usesDerivatives);
// The internal format of a one-channel texture of floats (the music's spectrum for
// shaders): 32-bit floats where the driver has them; WebGL takes the plain format with
// float data.
GLint floatTextureFormat();

}  // namespace GlDifferences
