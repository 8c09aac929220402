#pragma once

#include <GL/gl.h>

// What WebGL 1 (under Emscripten's OpenGL 1.x emulation) lacks of the OpenGL 1.1 the
// engine draws with, and what the browser build uses in its place.
namespace WebGlSubstitutes {

// WebGL has no GL_CLAMP; clamping to the edge texel is what it looks like in every
// picture whose border is not drawn magnified.
inline GLint wrapMode(GLint wrap) {
    return wrap == GL_CLAMP ? GL_CLAMP_TO_EDGE : wrap;
}

// The page's canvas has no alpha channel, and WebGL refuses to copy pixels without
// alpha into an RGBA texture: buffers, whose only contents are such copies, are RGB.
inline GLenum bufferFormat(GLenum format) {
    return format == GL_RGBA ? GL_RGB : format;
}

}  // namespace WebGlSubstitutes
