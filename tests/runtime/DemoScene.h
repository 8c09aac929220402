#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/Demo.h"
#include "runtime/ShowClock.h"
#include "tests/support/GlWindow.h"

// A window and a Demo on a hand-set clock, filled through its ScriptHost operations the
// way the script reader fills it, and rendered frame by frame at chosen show times.
class DemoScene : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open()) << window.error();
        demo.setClock(clock);
    }

    void image(const char* name, const Picture& picture, int wrap = GL_CLAMP) {
        const std::string path = dir.file(std::string(name) + ".png");
        ASSERT_TRUE(writePng(path, picture));
        ASSERT_TRUE(demo.declareImage(name, path, GL_NEAREST, wrap));
    }

    void layer(const char* name, std::vector<const char*> images) {
        demo.declareObject(name, "layer", static_cast<int>(images.size()), images.data());
    }

    void enable(const char* name, int pipe, uint32_t timeMs = 0) {
        ASSERT_TRUE(demo.setObjectEnabled(name, timeMs, true, pipe));
    }

    void set(const char* name, const char* parameter, float value, uint32_t timeMs = 0) {
        ASSERT_TRUE(demo.setParameter(name, parameter, timeMs, value));
    }

    // Starts the show with the clock at 0; afterwards frame(t) draws show time t.
    void start() {
        clock.set(0);
        demo.start();
        started = true;
    }

    void frame(uint32_t showTimeMs) {
        if (!started) start();
        clock.set(showTimeMs - demo.startTime());
        demo.renderFrame(display);
    }

    static Rgb at(int x, int y) { return readPixel(x, y); }

    GlWindow window;
    TempDir dir;
    ManualClock clock;
    Demo demo;
    DisplaySettings display;
    bool started = false;
};

#define EXPECT_RGB(actual, r, g, b)                                                            \
    do {                                                                                       \
        const Rgb seen = (actual);                                                             \
        EXPECT_TRUE(near(seen, Rgb{r, g, b}, 3))                                               \
            << #actual << " is " << describe(seen) << ", expected (" << r << ", " << g << ", " \
            << b << ")";                                                                       \
    } while (0)
