#pragma once

#include <string>

#include "objects/ShaderGl.h"
#include "objects/ShaderScan.h"

// One shader file compiled and linked with the engine's text around it.
class ShaderProgram {
public:
    ShaderProgram() = default;
    // Deletes the program; needs the context it was made in (a preview that replaces a
    // show frees the old one's there).
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False after the compiler's or linker's lines, mapped to the file's own lines.
    bool build(const ShaderGl& gl, const std::string& fileName, const std::string& fileText,
               const ShaderScan& scan);
    GLuint id() const { return program; }
    // -1 when the driver has no such uniform (never declared, or dropped as unused).
    GLint location(const char* name) const;

private:
    GLuint compile(GLenum type, const std::string& text, const std::string& fileName,
                   int frontLines, int fileLines);
    bool link(GLuint vertexShader, GLuint fragmentShader, const std::string& fileName);

    const ShaderGl* gl = nullptr;  // not owned
    GLuint program = 0;
};
