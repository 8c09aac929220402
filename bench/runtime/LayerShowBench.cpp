// A show of N full-view layers played by the Demo, against a minimal loop that makes the
// same GL calls by hand: the frame rate of the first must be at least 95% of the second.
// Both draw in one 800 x 600 window of the same process; run under Xvfb without a display.
#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/Demo.h"
#include "runtime/ShowClock.h"
#include "tests/support/GlWindow.h"

namespace {

// Both benchmarks set up their picture and layers before the timed loop, so each iteration covers
// one frame, buffer swap and glFinish included. Show time is a counter that advances 1 ms per
// frame whatever the real speed, so frame n has the same layer angle on both sides and in every
// run. The Demo reads that time through a ManualClock and samples its parameter tracks, while the
// hand loop computes the angle directly. main opens the window before any benchmark runs, because
// both sides make GL calls.
const int kPictureEdge = 256;

// The Demo's frame: five pipes, the layers enabled in pipe 0 with alpha blending.
void BM_DemoLayerShow(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    TempDir dir;
    const std::string path = dir.file("pic.png");
    writePng(path, solidPicture(kPictureEdge, kPictureEdge, 200, 120, 40));
    ManualClock clock;
    Demo demo;
    demo.setClock(clock);
    demo.declareImage("pic", path, GL_LINEAR, GL_CLAMP);
    const char* images[] = {"pic"};
    for (int i = 0; i < layers; ++i) {
        const std::string name = "layer" + std::to_string(i);
        demo.declareObject(name, "layer", 1, images);
        demo.setObjectEnabled(name, 0, true, 0);
        demo.setParameter(name, "blending", 0, 1.0f);
        demo.setParameter(name, "alpha", 0, 0.5f);
        // The ramp spans 1,000,000 ms at 1 ms per frame, so the angle is still changing on each
        // frame of a run shorter than a million frames.
        demo.animateParameter(name, "rotate", 0, 0.0f, 1000000, 360.0f);
    }
    const DisplaySettings display = demo.displaySettings();
    demo.start();
    uint32_t now = 0;
    for (auto _ : state) {
        clock.set(++now);
        demo.renderFrame(display);
        SDL_GL_SwapBuffers();
        // glFinish waits until the drawing is complete, so the frame's rendering falls inside its
        // own iteration instead of queueing up behind later ones.
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

GLuint makeTexture() {
    std::vector<unsigned char> texels(kPictureEdge * kPictureEdge * 4, 255);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete and would not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPictureEdge, kPictureEdge, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texels.data());
    return texture;
}

// Both matrix stacks are restored at the end, but the blend, depth and texture state stays set
// until the next reset.
void drawLayer(GLuint texture, float rotate) {
    GlWindow::resetObjectState();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // 200 x 150 units keep the window's 4:3 shape, so the quad fills the view at angle 0 and turns
    // without skewing.
    glOrtho(-100.0, 100.0, -75.0, 75.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The layers all lie at z = 0, where a GL_LESS depth test would reject each one after the
    // first.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glRotatef(rotate, 0.0f, 0.0f, 1.0f);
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
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// The same GL calls, written out: five cleared pipes, the layers in the last.
void BM_MinimalLayerLoop(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    const GLuint texture = makeTexture();
    uint32_t now = 0;
    for (auto _ : state) {
        ++now;
        for (int pipe = 4; pipe >= 0; --pipe) {
            GlWindow::beginPipe(GlWindow::kWidth, GlWindow::kHeight);
            if (pipe != 0) continue;
            // This matches the Demo's ramp: at now = 1000 the angle is 0.36 degrees. The float
            // factor keeps the product from wrapping as an integer.
            for (int i = 0; i < layers; ++i) drawLayer(texture, now * 360.0f / 1000000.0f);
        }
        SDL_GL_SwapBuffers();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Real time counts the wait in glFinish, which the thread's CPU time could miss; the fps rate
// follows the same clock.
BENCHMARK(BM_MinimalLayerLoop)
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemoLayerShow)->Arg(1)->Arg(8)->Arg(32)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    GlWindow window;
    if (!window.open()) {
        std::fprintf(stderr, "layer_show_bench needs a display (try xvfb-run): %s\n",
                     window.error().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
