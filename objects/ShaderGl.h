#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

// The OpenGL 2.0 functions shader objects use, looked up at run time through SDL, so
// that the engine links and starts against an OpenGL 1.1 library and only a show with a
// shader asks for more. SDL_GL_GetProcAddress is the one lookup every release has
// (glX on Linux, wgl on Windows, the browser's WebGL through emscripten), so this file
// is the same for all of them.
struct ShaderGl {
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLGETPROGRAMINFOLOGPROC getProgramInfoLog = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLUNIFORM1FPROC uniform1f = nullptr;
    PFNGLUNIFORM2FPROC uniform2f = nullptr;
    PFNGLUNIFORM3FPROC uniform3f = nullptr;
    PFNGLUNIFORM4FPROC uniform4f = nullptr;
    PFNGLUNIFORM1IPROC uniform1i = nullptr;
    PFNGLUNIFORM3FVPROC uniform3fv = nullptr;
    PFNGLACTIVETEXTUREPROC activeTexture = nullptr;

    // Whether the driver offers OpenGL 2.0 (or OpenGL ES 2.0) and every function above.
    bool ready = false;
    bool es = false;     // the driver speaks OpenGL ES (WebGL): shaders are GLSL ES 1.00
    std::string driver;  // GL_VERSION and GL_RENDERER, for the line that refuses a shader
    // A check: a uniform the compiled shader does not use (the driver dropped it) is
    // warned of, since setting it changes nothing. The engine itself says nothing of it.
    bool warnUnused = false;

    // Reads the version and looks every function up; needs a current context.
    void load();
};
