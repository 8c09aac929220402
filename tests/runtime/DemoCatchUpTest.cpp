// Frames caught up on without being seen hand on to the next frame what drawn frames
// do: the random numbers noisy layers draw and the projection a camera leaves, whether
// the buffer pipes are drawn (vesk-render) or nothing is (a preview's seek).
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "script/NextRandom.h"
#include "tests/runtime/DemoScene.h"

namespace {

using Matrix = std::array<float, 16>;

struct Handed {
    uint32_t randomState;
    Matrix projection;
};

class DemoCatchUpTest : public DemoScene {
protected:
    // Noise in the display pipe, in a buffer pipe, in that pipe while it is routed to the
    // display, on a capturing layer (which draws none) and on a layer without images
    // (which draws nothing); a camera whose field of view widens.
    void buildShow(Demo& show) {
        const std::string path = dir.file("grey.png");
        ASSERT_TRUE(writePng(path, solidPicture(8, 8, 90, 90, 90)));
        ASSERT_TRUE(show.declareImage("grey", path, GL_NEAREST, GL_REPEAT));
        show.declareBuffer("trail", 128, GL_NEAREST, GL_CLAMP);
        const char* grey[] = {"grey"};
        const char* trail[] = {"trail"};
        show.declareObject("cam", "camera", 0, nullptr);
        show.declareObject("grain", "layer", 1, grey);
        show.declareObject("spot", "layer", 1, grey);
        show.declareObject("grab", "layer", 1, trail);
        show.declareObject("blank", "layer", 0, nullptr);
        ASSERT_TRUE(show.setPipeRoute(0, 1, 128));
        ASSERT_TRUE(show.setPipeRoute(300, 1, 0));
        ASSERT_TRUE(show.setPipeRoute(400, 1, 128));
        for (const char* name : {"cam", "grain", "blank"}) {
            ASSERT_TRUE(show.setObjectEnabled(name, 0, true, 0));
        }
        for (const char* name : {"spot", "grab"}) {
            ASSERT_TRUE(show.setObjectEnabled(name, 100, true, 1));
        }
        ASSERT_TRUE(show.setObjectEnabled("grain", 200, false, 0));
        ASSERT_TRUE(show.setObjectEnabled("grain", 250, true, 0));
        for (const char* name : {"grain", "spot", "grab", "blank"}) {
            ASSERT_TRUE(show.setParameter(name, "noise", 0, 1.0f));
        }
        ASSERT_TRUE(show.setParameter("grab", "renderToBuffer", 0, 1.0f));
        ASSERT_TRUE(show.animateParameter("cam", "fovy", 0, 30.0f, 500, 90.0f));
    }

    // What each frame every 20 ms up to 500 ms hands on, drawn by draw.
    std::vector<Handed> run(void (Demo::*draw)(const DisplaySettings&)) {
        return runWith([&](Demo& show) { (show.*draw)(display); });
    }

    template <typename Draw>
    std::vector<Handed> runWith(Draw draw) {
        Demo show;
        ManualClock showClock;
        buildShow(show);
        show.setClock(showClock);
        showClock.set(0);
        show.start();
        restoreRandom(kFirstState);
        std::vector<Handed> handed;
        for (uint32_t t = 0; t <= 500; t += 20) {
            showClock.set(t);
            draw(show);
            Handed frame{nextRandomState(), {}};
            glGetFloatv(GL_PROJECTION_MATRIX, frame.projection.data());
            handed.push_back(frame);
        }
        return handed;
    }

    static constexpr uint32_t kFirstState = 12345;
};

TEST_F(DemoCatchUpTest, UnseenFramesHandOnWhatDrawnFramesDo) {
    const std::vector<Handed> drawn = run(&Demo::renderFrame);
    const std::vector<Handed> caughtUp =
        runWith([&](Demo& show) { show.catchUpFrame(display, true); });
    const std::vector<Handed> bare =
        runWith([&](Demo& show) { show.catchUpFrame(display, false); });
    ASSERT_EQ(drawn.size(), caughtUp.size());
    ASSERT_EQ(drawn.size(), bare.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_EQ(caughtUp[i].randomState, drawn[i].randomState);
        EXPECT_EQ(bare[i].randomState, drawn[i].randomState);
        EXPECT_TRUE(caughtUp[i].projection == drawn[i].projection);
        EXPECT_TRUE(bare[i].projection == drawn[i].projection);
    }
    // The noise and the camera did change what is handed on.
    EXPECT_NE(drawn.front().randomState, drawn.back().randomState);
    EXPECT_FALSE(drawn.front().projection == drawn.back().projection);
}

// A caught-up frame draws only the pipes that fill buffers: a display pipe's picture
// would be cleared by the next frame's anyway, so it leaves not one pixel.
TEST_F(DemoCatchUpTest, CaughtUpFramesDrawNoPixelOfTheDisplayPipes) {
    image("red", solidPicture(8, 8, 255, 0, 0));
    layer("back", {"red"});
    enable("back", 0);
    start();
    clock.set(100);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    demo.catchUpFrame(display, true);
    EXPECT_RGB(at(display.width / 2, display.height / 2), 255, 0, 255);
    EXPECT_RGB(at(display.width - 2, display.height - 2), 255, 0, 255);
    demo.renderFrame(display);
    EXPECT_RGB(at(display.width / 2, display.height / 2), 255, 0, 0);
}

}  // namespace
