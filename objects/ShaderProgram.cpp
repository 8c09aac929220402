/*
 * Builds one GL program from a shader file wrapped in the engine's text, and owns it until
 * destruction. The build compiles a generated vertex shader and the wrapped fragment shader, then
 * links the two. Compile and link logs go through CompilerLog and out to stderr. Uniform lookups
 * and the final delete reuse the GL table the build stored, so that table must outlive this
 * object.
 */
#include "objects/ShaderProgram.h"

#include <cstdio>
#include <vector>

#include "objects/CompilerLog.h"
#include "objects/ShaderText.h"
#include "platform/GlDifferences.h"

namespace {

void printLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

// Both are unset if nothing was ever built, and program is 0 again after a failed link.
ShaderProgram::~ShaderProgram() {
    if (gl != nullptr && program != 0) gl->deleteProgram(program);
}

bool ShaderProgram::build(const ShaderGl& glIn, const std::string& fileName,
                          const std::string& fileText, const ShaderScan& scan) {
    // Stored first because compile and link call GL through it.
    gl = &glIn;
    const ShaderText::Dialect dialect =
        gl->es ? ShaderText::Dialect::Es100 : ShaderText::Dialect::Desktop;
    const std::string front = ShaderText::front(dialect, scan);
    const std::string whole = front + fileText + ShaderText::tail(scan);
    const GLuint vertexShader =
        compile(GL_VERTEX_SHADER, ShaderText::vertex(dialect), fileName + " (vertex)", 0, 0);
    const int frontLines = ShaderText::linesOf(front) +
                           GlDifferences::linesAddedToFragmentShader(scan.usesDerivatives);
    const GLuint fragmentShader =
        compile(GL_FRAGMENT_SHADER, whole, fileName, frontLines, scan.lineCount);
    // Both shaders are compiled before this test, so errors in either get printed; link never
    // receives a 0 shader.
    const bool linked =
        vertexShader != 0 && fragmentShader != 0 && link(vertexShader, fragmentShader, fileName);
    // The program keeps what it linked; the shaders themselves are no longer needed.
    if (vertexShader != 0) gl->deleteShader(vertexShader);
    if (fragmentShader != 0) gl->deleteShader(fragmentShader);
    return linked;
}

GLuint ShaderProgram::compile(GLenum type, const std::string& text, const std::string& fileName,
                              int frontLines, int fileLines) {
    const GLuint shader = gl->createShader(type);
    if (shader == 0) return 0;
    const GLchar* source = text.c_str();
    // The explicit length means GL does not look for a terminating null.
    const GLint length = static_cast<GLint>(text.size());
    gl->shaderSource(shader, 1, &source, &length);
    gl->compileShader(shader);
    GLint compiled = GL_FALSE;
    gl->getShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    GLint logLength = 0;
    gl->getShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    // At least one element, so an empty log still has a valid buffer; written leaves out the
    // terminator.
    std::vector<GLchar> log(logLength > 0 ? logLength : 1, '\0');
    GLsizei written = 0;
    gl->getShaderInfoLog(shader, static_cast<GLsizei>(log.size()), &written, log.data());
    const CompilerLog mapping(fileName, frontLines, fileLines);
    std::vector<std::string> lines = mapping.map(std::string(log.data(), written));
    // A driver may fail without a log, and the user still needs a line naming the file.
    if (lines.empty()) lines.push_back(fileName + ": the shader does not compile");
    printLines(lines);
    gl->deleteShader(shader);
    return 0;
}

bool ShaderProgram::link(GLuint vertexShader, GLuint fragmentShader, const std::string& fileName) {
    program = gl->createProgram();
    if (program == 0) return false;
    gl->attachShader(program, vertexShader);
    gl->attachShader(program, fragmentShader);
    gl->linkProgram(program);
    GLint linked = GL_FALSE;
    gl->getProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_TRUE) return true;
    GLint logLength = 0;
    gl->getProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
    std::vector<GLchar> log(logLength > 0 ? logLength : 1, '\0');
    GLsizei written = 0;
    gl->getProgramInfoLog(program, static_cast<GLsizei>(log.size()), &written, log.data());
    // A linker speaks of the whole program, never of a line.
    std::vector<std::string> lines =
        CompilerLog(fileName, 0, 0).map(std::string(log.data(), written));
    if (lines.empty()) lines.push_back(fileName + ": the shader does not link");
    printLines(lines);
    gl->deleteProgram(program);
    // Keeps the destructor from deleting it again and makes location answer -1.
    program = 0;
    return false;
}

GLint ShaderProgram::location(const char* name) const {
    return program != 0 ? gl->getUniformLocation(program, name) : -1;
}
