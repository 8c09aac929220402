#include "objects/ShaderGl.h"

#include <cstdio>

#include "objects/ShaderText.h"

namespace {

template <class Function>
bool find(Function& function, ShaderGl::Lookup lookup, const char* name) {
    function = reinterpret_cast<Function>(lookup(name));
    return function != nullptr;
}

// "2.1 Mesa 22.3.6", "OpenGL ES 2.0 (WebGL 1.0)", "4.6.0 NVIDIA 535.0": the first
// major.minor number, after the "OpenGL ES" words where they stand.
int majorVersion(const char* version) {
    if (version == nullptr) return 0;
    while (*version != '\0' && (*version < '0' || *version > '9')) ++version;
    int major = 0;
    std::sscanf(version, "%d", &major);
    return major;
}

const char* text(GLenum name) {
    const GLubyte* value = glGetString(name);
    return value != nullptr ? reinterpret_cast<const char*>(value) : nullptr;
}

}  // namespace

void ShaderGl::load(Lookup lookup) {
    const char* version = text(GL_VERSION);
    const char* renderer = text(GL_RENDERER);
    driver = version != nullptr ? std::string("OpenGL ") + version : "no OpenGL version";
    if (renderer != nullptr) driver += std::string(" (") + renderer + ")";
    es = ShaderText::dialectOf(version) == ShaderText::Dialect::Es100;
    if (es) driver = version;
    // Every lookup runs, so a driver that lacks one function still reports the rest.
    bool all = find(createShader, lookup, "glCreateShader");
    all = find(shaderSource, lookup, "glShaderSource") && all;
    all = find(compileShader, lookup, "glCompileShader") && all;
    all = find(getShaderiv, lookup, "glGetShaderiv") && all;
    all = find(getShaderInfoLog, lookup, "glGetShaderInfoLog") && all;
    all = find(deleteShader, lookup, "glDeleteShader") && all;
    all = find(createProgram, lookup, "glCreateProgram") && all;
    all = find(attachShader, lookup, "glAttachShader") && all;
    all = find(linkProgram, lookup, "glLinkProgram") && all;
    all = find(getProgramiv, lookup, "glGetProgramiv") && all;
    all = find(getProgramInfoLog, lookup, "glGetProgramInfoLog") && all;
    all = find(deleteProgram, lookup, "glDeleteProgram") && all;
    all = find(useProgram, lookup, "glUseProgram") && all;
    all = find(getUniformLocation, lookup, "glGetUniformLocation") && all;
    all = find(uniform1f, lookup, "glUniform1f") && all;
    all = find(uniform2f, lookup, "glUniform2f") && all;
    all = find(uniform3f, lookup, "glUniform3f") && all;
    all = find(uniform4f, lookup, "glUniform4f") && all;
    all = find(uniform1i, lookup, "glUniform1i") && all;
    all = find(uniform3fv, lookup, "glUniform3fv") && all;
    all = find(activeTexture, lookup, "glActiveTexture") && all;
    ready = all && majorVersion(version) >= 2;
}
