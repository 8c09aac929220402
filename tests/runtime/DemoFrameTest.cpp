#include <GL/gl.h>
#include <gtest/gtest.h>

#include <climits>

#include "tests/runtime/DemoScene.h"

namespace {

class DemoFrameTest : public DemoScene {
protected:
    static void expectViewport(int width, int height) {
        GLint view[4] = {-1, -1, -1, -1};
        glGetIntegerv(GL_VIEWPORT, view);
        EXPECT_EQ(view[0], 0);
        EXPECT_EQ(view[1], 0);
        EXPECT_EQ(view[2], width);
        EXPECT_EQ(view[3], height);
    }

    // Left half red, right half green.
    static Picture splitPicture() {
        Picture picture = solidPicture(64, 64, 255, 0, 0);
        for (int y = 0; y < 64; ++y) {
            for (int x = 32; x < 64; ++x) picture.set(x, y, 0, 255, 0);
        }
        return picture;
    }
};

TEST_F(DemoFrameTest, OnlyPipeZeroIsVisibleWhenNothingIsRouted) {
    image("red", solidPicture(16, 16, 255, 0, 0));
    image("green", solidPicture(16, 16, 0, 255, 0));
    layer("under", {"red"});
    layer("over", {"green"});
    enable("under", 1);
    enable("over", 0);
    set("over", "zoom", 50.0f);
    frame(0);
    EXPECT_RGB(at(400, 300), 0, 255, 0);
    EXPECT_RGB(at(50, 50), 0, 0, 0);  // pipe 1 drew red there; pipe 0 cleared it
    expectViewport(800, 600);
}

TEST_F(DemoFrameTest, ABufferFilledByAHigherPipeIsShownByPipeZeroInTheSameFrame) {
    image("red", solidPicture(16, 16, 255, 0, 0));
    image("blue", solidPicture(16, 16, 0, 0, 255));
    ASSERT_TRUE(demo.declareBuffer("trail", 256, GL_NEAREST, GL_CLAMP));
    layer("source", {"red", "blue"});
    layer("grab", {"trail"});
    layer("screen", {"trail"});
    enable("source", 3);
    enable("grab", 3);
    enable("screen", 0);
    set("grab", "renderToBuffer", 1.0f);
    set("source", "show", 1.0f, 1000);
    ASSERT_TRUE(demo.setPipeRoute(0, 3, 256));
    // Each frame shows what pipe 3 drew in that frame, never the frame before.
    frame(0);
    EXPECT_RGB(at(400, 300), 255, 0, 0);
    EXPECT_RGB(at(700, 500), 255, 0, 0);
    frame(1000);
    EXPECT_RGB(at(400, 300), 0, 0, 255);
    EXPECT_RGB(at(10, 590), 0, 0, 255);
    expectViewport(800, 600);  // pipe 0 itself draws to the display
}

TEST_F(DemoFrameTest, BufferRoutesDrawInASquareViewportAtTheLowerLeft) {
    image("white", solidPicture(16, 16, 255, 255, 255));
    layer("fill", {"white"});
    enable("fill", 0);
    ASSERT_TRUE(demo.setPipeRoute(0, 0, 256));
    ASSERT_TRUE(demo.setPipeRoute(1000, 0, -1));
    frame(0);
    expectViewport(256, 256);
    EXPECT_RGB(at(128, 128), 255, 255, 255);
    EXPECT_RGB(at(255, 255), 255, 255, 255);
    EXPECT_RGB(at(260, 128), 0, 0, 0);
    EXPECT_RGB(at(128, 260), 0, 0, 0);
    frame(1000);
    expectViewport(512, 512);
    EXPECT_RGB(at(500, 500), 255, 255, 255);
    EXPECT_RGB(at(520, 100), 0, 0, 0);
}

TEST_F(DemoFrameTest, RoutesBeyondTheWindowOrTheGlLimitsDrawWithADefinedViewport) {
    image("split", splitPicture());
    layer("fill", {"split"});
    enable("fill", 0);
    ASSERT_TRUE(demo.setPipeRoute(0, 0, 1024));
    ASSERT_TRUE(demo.setPipeRoute(1000, 0, INT_MAX));
    ASSERT_TRUE(demo.setPipeRoute(2000, 0, -5));
    ASSERT_TRUE(demo.setPipeRoute(3000, 0, INT_MIN));
    // 1024 wide: the picture's middle is at x 512, off the middle of the window, and
    // the top of the square lies beyond the window.
    frame(0);
    expectViewport(1024, 1024);
    EXPECT_RGB(at(450, 300), 255, 0, 0);
    EXPECT_RGB(at(600, 590), 0, 255, 0);
    // A size no viewport can have is clamped to the GL's largest.
    GLint limits[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limits);
    const int largest = limits[0] < limits[1] ? limits[0] : limits[1];
    frame(1000);
    expectViewport(largest, largest);
    EXPECT_RGB(at(790, 590), 255, 0, 0);
    // Negative sizes have no meaning as a square: the default buffer size stands in.
    frame(2000);
    expectViewport(512, 512);
    EXPECT_RGB(at(200, 200), 255, 0, 0);
    EXPECT_RGB(at(300, 200), 0, 255, 0);
    frame(3000);
    expectViewport(512, 512);
}

TEST_F(DemoFrameTest, TheFirstFrameShowsTheStateAtTheStartTime) {
    image("white", solidPicture(16, 16, 255, 255, 255));
    layer("fade", {"white"});
    enable("fade", 0);
    set("fade", "g", 0.0f);
    set("fade", "b", 0.0f);
    ASSERT_TRUE(demo.animateParameter("fade", "r", 0, 0.0f, 10000, 1.0f));
    demo.setStartTime(5000);
    clock.set(700);
    demo.start();
    demo.renderFrame(display);  // clock 700 is show time 5000
    EXPECT_RGB(at(400, 300), 128, 0, 0);
    clock.set(700 + 2500);
    demo.renderFrame(display);
    EXPECT_RGB(at(400, 300), 191, 0, 0);
}

TEST_F(DemoFrameTest, AnObjectEnabledAgainTakesTheValuesOfTheCurrentShowTime) {
    image("white", solidPicture(16, 16, 255, 255, 255));
    layer("fade", {"white"});
    enable("fade", 2, 0);
    ASSERT_TRUE(demo.setObjectEnabled("fade", 1000, false, 2));
    enable("fade", 0, 3000);
    ASSERT_TRUE(demo.animateParameter("fade", "brightness", 0, 0.0f, 4000, 1.0f));
    ASSERT_TRUE(demo.setPipeRoute(0, 2, -1));
    frame(500);  // drawn in pipe 2 only, which pipe 0's clear hides
    EXPECT_RGB(at(400, 300), 0, 0, 0);
    frame(2000);
    EXPECT_RGB(at(400, 300), 0, 0, 0);
    frame(3500);
    EXPECT_RGB(at(400, 300), 223, 223, 223);
}

}  // namespace
