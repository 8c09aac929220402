/*
 * Looks the OpenGL 2.0 functions up through SDL and decides whether the driver can run shader
 * objects. The load step asks the current context for its version and renderer, builds the driver
 * line from them and notes whether it speaks OpenGL ES, then fills the function pointers one by
 * one. The ready flag is set last, from the lookups and the major version together.
 */
#include "objects/ShaderGl.h"

#include <SDL.h>

#include <cstdio>

#include "objects/ShaderText.h"

namespace {

template <class Function>
bool find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

// "2.1 Mesa 22.3.6", "OpenGL ES 2.0 (WebGL 1.0)", "4.6.0 NVIDIA 535.0": the first
// major.minor number, after the "OpenGL ES" words where they stand.
int majorVersion(const char* version) {
    // No version string counts as version 0, which load treats as too old.
    if (version == nullptr) return 0;
    while (*version != '\0' && (*version < '0' || *version > '9')) ++version;
    int major = 0;
    // Reading stops at the dot, so "2.1 Mesa 22.3.6" gives 2; a string without a digit leaves 0.
    std::sscanf(version, "%d", &major);
    return major;
}

const char* text(GLenum name) {
    const GLubyte* value = glGetString(name);
    return value != nullptr ? reinterpret_cast<const char*>(value) : nullptr;
}

}  // namespace

void ShaderGl::load() {
    const char* version = text(GL_VERSION);
    const char* renderer = text(GL_RENDERER);
    driver = version != nullptr ? std::string("OpenGL ") + version : "no OpenGL version";
    if (renderer != nullptr) driver += std::string(" (") + renderer + ")";
    es = ShaderText::dialectOf(version) == ShaderText::Dialect::Es100;
    if (es) driver = version;
    // Every lookup runs, so a driver that lacks one function still reports the rest.
    bool all = find(createShader, "glCreateShader");
    // The lookup stands left of &&: the other way round, the first failure would skip every later
    // one.
    all = find(shaderSource, "glShaderSource") && all;
    all = find(compileShader, "glCompileShader") && all;
    all = find(getShaderiv, "glGetShaderiv") && all;
    all = find(getShaderInfoLog, "glGetShaderInfoLog") && all;
    all = find(deleteShader, "glDeleteShader") && all;
    all = find(createProgram, "glCreateProgram") && all;
    all = find(attachShader, "glAttachShader") && all;
    all = find(linkProgram, "glLinkProgram") && all;
    all = find(getProgramiv, "glGetProgramiv") && all;
    all = find(getProgramInfoLog, "glGetProgramInfoLog") && all;
    all = find(deleteProgram, "glDeleteProgram") && all;
    all = find(useProgram, "glUseProgram") && all;
    all = find(getUniformLocation, "glGetUniformLocation") && all;
    all = find(uniform1f, "glUniform1f") && all;
    all = find(uniform2f, "glUniform2f") && all;
    all = find(uniform3f, "glUniform3f") && all;
    all = find(uniform4f, "glUniform4f") && all;
    all = find(uniform1i, "glUniform1i") && all;
    all = find(uniform3fv, "glUniform3fv") && all;
    all = find(activeTexture, "glActiveTexture") && all;
    // The version counts too, because some platforms return a non-null address even for a function
    // the context does not support.
    ready = all && majorVersion(version) >= 2;
}
