// Shader objects against bare OpenGL doing the same work, in one run, one window, the two
// sides measured in turn so that the machine's other work weighs on both alike:
// - drawing: N full-view shader layers played by the Demo, against the same compiled text
//   drawn with the same calls by hand ("ratio" at most 1.1);
// - loading: a show with 20 shader objects against the same show without them, and the
//   driver compiling and linking the same 20 texts alone (what the shaders add to the
//   load, at most 1.1 times the driver's own time: "ratio").
// Run under Xvfb without a display. Mesa's shader cache is switched off, so that every
// compile is a compile.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "objects/ShaderGl.h"
#include "objects/ShaderScan.h"
#include "objects/ShaderText.h"
#include "runtime/Demo.h"
#include "runtime/ShowClock.h"
#include "tests/support/GlWindow.h"

namespace {

constexpr int kLoadedShaders = 20;

// A plasma of some weight, as a show would draw: sines of the place and time.
std::string plasma(int variant) {
    return "uniform float speed;\n"
           "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
           "    vec2 p = fragCoord / iResolution.xy * 6.0;\n"
           "    float t = iTime * (speed + " + std::to_string(variant) + ".0);\n"
           "    float v = sin(p.x + t) + sin(p.y * 1.3 - t) + sin(length(p - 3.0) * 2.0 + t);\n"
           "    fragColor = vec4(0.5 + 0.5 * sin(v), 0.5 + 0.5 * sin(v + 2.1),\n"
           "                     0.5 + 0.5 * sin(v + 4.2), 1.0);\n"
           "}\n";
}

std::string writeShader(const TempDir& dir, int variant) {
    const std::string path = dir.file("plasma" + std::to_string(variant) + ".frag");
    std::ofstream(path, std::ios::binary) << plasma(variant);
    return path;
}

ShaderGl& functions() {
    static ShaderGl gl;
    if (!gl.ready) gl.load(SDL_GL_GetProcAddress);
    return gl;
}

// The text the engine compiles for a file: its front, the file and its main().
std::string wholeText(const std::string& fileText) {
    const ShaderScan scan = ShaderScan::read(fileText);
    return ShaderText::front(ShaderText::Dialect::Desktop, scan) + fileText +
           ShaderText::tail(scan);
}

GLuint compiled(GLenum type, const std::string& text) {
    const ShaderGl& gl = functions();
    const GLuint shader = gl.createShader(type);
    const GLchar* source = text.c_str();
    const GLint length = static_cast<GLint>(text.size());
    gl.shaderSource(shader, 1, &source, &length);
    gl.compileShader(shader);
    GLint ok = GL_FALSE;
    gl.getShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok == GL_TRUE ? shader : 0;
}

// Compiles and links the engine's text for a file as the engine does; 0 when the driver
// refuses.
GLuint linked(const std::string& whole) {
    const ShaderGl& gl = functions();
    const GLuint vertex =
        compiled(GL_VERTEX_SHADER, ShaderText::vertex(ShaderText::Dialect::Desktop));
    const GLuint fragment = compiled(GL_FRAGMENT_SHADER, whole);
    const GLuint program = gl.createProgram();
    gl.attachShader(program, vertex);
    gl.attachShader(program, fragment);
    gl.linkProgram(program);
    gl.deleteShader(vertex);
    gl.deleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.getProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    gl.deleteProgram(program);
    return 0;
}

using Clock = std::chrono::steady_clock;

double secondsOf(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// A show of N full-view shader layers in pipe 0, declared straight into a Demo.
bool declareShaderLayers(Demo& demo, const std::string& file, int layers) {
    const char* argv[] = {file.c_str()};
    for (int i = 0; i < layers; ++i) {
        const std::string name = "plasma" + std::to_string(i);
        if (!demo.declareObject(name, "shader", 1, argv)) return false;
        demo.setObjectEnabled(name, 0, true, 0);
        demo.setParameter(name, "speed", 0, 1.0f);
    }
    return true;
}

struct Locations {
    GLint time, resolution, frame, beat, tint, speed;
};

Locations locate(GLuint program) {
    const ShaderGl& gl = functions();
    return {gl.getUniformLocation(program, ShaderText::kTime),
            gl.getUniformLocation(program, ShaderText::kResolution),
            gl.getUniformLocation(program, ShaderText::kFrame),
            gl.getUniformLocation(program, ShaderText::kBeat),
            gl.getUniformLocation(program, ShaderText::kTint),
            gl.getUniformLocation(program, "speed")};
}

// One shader layer by hand: the layer's view, the program, its inputs, one quad.
void drawShader(GLuint program, const Locations& at, uint32_t timeMs, int frame) {
    const ShaderGl& gl = functions();
    GlWindow::resetObjectState();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-100.0, 100.0, -75.0, 75.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    gl.useProgram(program);
    gl.activeTexture(GL_TEXTURE0);
    gl.uniform1f(at.time, static_cast<float>(timeMs) / 1000.0f);
    gl.uniform3f(at.resolution, GlWindow::kWidth, GlWindow::kHeight, 1.0f);
    gl.uniform1i(at.frame, frame);
    gl.uniform1f(at.beat, static_cast<float>(timeMs) / 1000.0f);
    gl.uniform4f(at.tint, 1.0f, 1.0f, 1.0f, 1.0f);
    gl.uniform1f(at.speed, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-100.0f, -75.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(100.0f, -75.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(100.0f, 75.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-100.0f, 75.0f);
    glEnd();
    gl.useProgram(0);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// The same GL calls as the Demo's frame, written out: five cleared pipes, the shader
// layers in the last, the swap and the wait for the picture.
void drawBareFrame(GLuint program, const Locations& at, int layers, uint32_t timeMs) {
    for (int pipe = 4; pipe >= 0; --pipe) {
        GlWindow::beginPipe(GlWindow::kWidth, GlWindow::kHeight);
        if (pipe != 0) continue;
        for (int i = 0; i < layers; ++i) drawShader(program, at, timeMs, static_cast<int>(timeMs));
    }
    SDL_GL_SwapBuffers();
    glFinish();
}

void drawDemoFrame(Demo& demo, ManualClock& clock, const DisplaySettings& display,
                   uint32_t timeMs) {
    clock.set(timeMs);
    demo.renderFrame(display);
    SDL_GL_SwapBuffers();
    glFinish();
}

// N shader layers drawn by the Demo and the same N by hand, a frame of each in turn, so
// that whatever else the machine does weighs on both alike. The benchmark's time is the
// Demo's frame; "bare_ms" is the hand-drawn frame's, "ratio" the Demo's over it.
void BM_ShaderLayersAgainstBareGl(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    TempDir dir;
    ManualClock clock;
    Demo demo;
    demo.setClock(clock);
    const GLuint program = linked(wholeText(plasma(0)));
    if (program == 0 || !declareShaderLayers(demo, writeShader(dir, 0), layers)) {
        state.SkipWithError("the shader was refused");
        return;
    }
    const Locations at = locate(program);
    const DisplaySettings display = demo.displaySettings();
    demo.start();
    uint32_t now = 0;
    // The first draws of a program build the driver's code for it; neither side pays here.
    for (int i = 0; i < 3; ++i, ++now) {
        drawDemoFrame(demo, clock, display, now);
        drawBareFrame(program, at, layers, now);
    }
    double demoSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        drawDemoFrame(demo, clock, display, ++now);
        const Clock::time_point middle = Clock::now();
        drawBareFrame(program, at, layers, now);
        const Clock::time_point end = Clock::now();
        demoSeconds += secondsOf(middle - start);
        bareSeconds += secondsOf(end - middle);
        state.SetIterationTime(secondsOf(middle - start));
    }
    functions().deleteProgram(program);
    const double frames = static_cast<double>(state.iterations());
    state.counters["bare_ms"] = bareSeconds * 1000.0 / frames;
    state.counters["ratio"] = demoSeconds / bareSeconds;
}

// Loading a show of one picture layer, with or without kLoadedShaders shader objects of
// different texts read from their files and compiled. Only the load is timed: a show
// never tears its objects down, and the teardown here (which deletes the programs) is
// left out of the figure.
double loadShowSeconds(const std::string& picture, const std::vector<std::string>& files,
                       bool withShaders) {
    Demo demo;
    const Clock::time_point start = Clock::now();
    demo.declareImage("pic", picture, GL_LINEAR, GL_CLAMP);
    const char* images[] = {"pic"};
    demo.declareObject("back", "layer", 1, images);
    for (size_t i = 0; withShaders && i < files.size(); ++i) {
        const char* argv[] = {files[i].c_str()};
        if (!demo.declareObject("plasma" + std::to_string(i), "shader", 1, argv)) return -1.0;
    }
    glFinish();
    return secondsOf(Clock::now() - start);
}

// What the driver alone takes to compile and link the texts the engine hands it, made
// before the clock starts; the programs are deleted after it stops.
double compileSeconds(const std::vector<std::string>& texts) {
    std::vector<std::string> wholeTexts;
    for (const std::string& text : texts) wholeTexts.push_back(wholeText(text));
    std::vector<GLuint> programs;
    const Clock::time_point start = Clock::now();
    for (const std::string& whole : wholeTexts) programs.push_back(linked(whole));
    glFinish();
    const double seconds = secondsOf(Clock::now() - start);
    bool all = true;
    for (GLuint program : programs) {
        all = all && program != 0;
        functions().deleteProgram(program);
    }
    return all ? seconds : -1.0;
}

// Loading a show with kLoadedShaders shader objects, without them, and the driver
// compiling the same texts alone, in turn. The benchmark's time is the load with the
// shaders; "added_ms" is what they add to the load, "compile_ms" the driver's own time
// and "ratio" the first over the second.
void BM_LoadingShadersAgainstCompiling(benchmark::State& state) {
    TempDir dir;
    const std::string picture = dir.file("pic.png");
    writePng(picture, solidPicture(64, 64, 200, 120, 40));
    std::vector<std::string> files;
    std::vector<std::string> texts;
    for (int i = 0; i < kLoadedShaders; ++i) {
        files.push_back(writeShader(dir, i));
        texts.push_back(plasma(i));
    }
    double added = 0.0;
    double compiling = 0.0;
    for (auto _ : state) {
        const double with = loadShowSeconds(picture, files, true);
        const double without = loadShowSeconds(picture, files, false);
        const double compiled = compileSeconds(texts);
        if (with < 0.0 || compiled < 0.0) {
            state.SkipWithError("a shader was refused");
            return;
        }
        added += with - without;
        compiling += compiled;
        state.SetIterationTime(with);
    }
    const double loads = static_cast<double>(state.iterations());
    state.counters["added_ms"] = added * 1000.0 / loads;
    state.counters["compile_ms"] = compiling * 1000.0 / loads;
    state.counters["ratio"] = added / compiling;
}

BENCHMARK(BM_ShaderLayersAgainstBareGl)
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadingShadersAgainstCompiling)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Mesa would otherwise find the second compile of a text in its cache on disk.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    GlWindow window;
    if (!window.open()) {
        std::fprintf(stderr, "shader_show_bench needs a display (try xvfb-run): %s\n",
                     window.error().c_str());
        return 1;
    }
    if (!functions().ready) {
        std::fprintf(stderr, "shader_show_bench needs OpenGL 2.0: the driver offers %s\n",
                     functions().driver.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
