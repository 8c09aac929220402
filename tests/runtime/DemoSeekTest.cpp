// A Demo sought to any show time draws what a fresh Demo draws there: values, enabled
// objects and routes as at that time, and buffers as empty as at start-up.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "runtime/RampCurve.h"
#include "tests/runtime/DemoScene.h"

namespace {

class DemoSeekTest : public DemoScene {
protected:
    // A white layer whose green fades out over the first 4 s, hidden from 2 s to 3 s, and
    // a second layer that only appears at 3 s in the centre, its red along a curve.
    void buildShow(Demo& show) {
        const std::string path = dir.file("white.png");
        ASSERT_TRUE(writePng(path, solidPicture(16, 16, 255, 255, 255)));
        ASSERT_TRUE(show.declareImage("white", path, GL_NEAREST, GL_CLAMP));
        const char* white[] = {"white"};
        show.declareObject("fade", "layer", 1, white);
        show.declareObject("late", "layer", 1, white);
        ASSERT_TRUE(show.setObjectEnabled("fade", 0, true, 0));
        ASSERT_TRUE(show.animateParameter("fade", "g", 0, 1.0f, 4000, 0.0f));
        ASSERT_TRUE(show.setObjectEnabled("fade", 2000, false, 0));
        ASSERT_TRUE(show.setObjectEnabled("fade", 3000, true, 0));
        ASSERT_TRUE(show.setParameter("late", "zoom", 0, 25.0f));
        ASSERT_TRUE(show.setParameter("late", "b", 0, 0.0f));
        ASSERT_TRUE(show.setObjectEnabled("late", 3000, true, 0));
        RampCurve wander;
        wander.curve = Curve::Catmull;
        wander.through = {0.2f, 0.7f};
        ASSERT_TRUE(show.animateCurve("late", "r", 3000, 1.0f, 3990, 0.4f, wander));
        RampCurve settle;
        settle.curve = Curve::OutElastic;
        ASSERT_TRUE(show.animateCurve("fade", "b", 3000, 0.0f, 3900, 1.0f, settle));
    }

    // The two probe pixels of a frame: the edge (only "fade") and the centre.
    struct Probe {
        Rgb edge, centre;
    };

    Probe drawn(uint32_t timeMs) {
        frame(timeMs);
        return Probe{at(20, 20), at(400, 300)};
    }

    Probe drawnFresh(uint32_t timeMs) {
        Demo fresh;
        ManualClock freshClock;
        buildShow(fresh);
        fresh.setClock(freshClock);
        freshClock.set(0);
        fresh.start();
        freshClock.set(timeMs);
        fresh.renderFrame(display);
        return Probe{at(20, 20), at(400, 300)};
    }
};

TEST_F(DemoSeekTest, EverySeekDrawsTheFrameAFreshShowDrawsThere) {
    buildShow(demo);
    start();
    // Forwards, back over an enable change, into a gap, back to the start, and on.
    for (const uint32_t t :
         {500u, 3500u, 1000u, 2500u, 0u, 3900u, 2999u, 3000u, 100u, 3660u, 3200u, 3330u}) {
        demo.seek(t);
        const Probe sought = drawn(t);
        const Probe fresh = drawnFresh(t);
        EXPECT_TRUE(near(sought.edge, fresh.edge, 1))
            << "at " << t << ": " << describe(sought.edge) << " vs " << describe(fresh.edge);
        EXPECT_TRUE(near(sought.centre, fresh.centre, 1))
            << "at " << t << ": " << describe(sought.centre) << " vs " << describe(fresh.centre);
    }
    // The probes tell the states apart: a fade, a gap, and the late layer's yellow.
    demo.seek(1000);
    EXPECT_RGB(drawn(1000).edge, 255, 191, 255);
    demo.seek(2500);
    EXPECT_RGB(drawn(2500).edge, 0, 0, 0);
    demo.seek(3000);
    EXPECT_RGB(drawn(3000).centre, 255, 255, 0);
}

TEST_F(DemoSeekTest, BuffersStartEmptyAfterASeek) {
    image("red", solidPicture(16, 16, 255, 0, 0));
    ASSERT_TRUE(demo.declareBuffer("trail", 256, GL_NEAREST, GL_CLAMP));
    layer("source", {"red"});
    layer("grab", {"trail"});
    layer("screen", {"trail"});
    enable("source", 1);
    enable("grab", 1);
    enable("screen", 0);
    set("grab", "renderToBuffer", 1.0f);
    ASSERT_TRUE(demo.setPipeRoute(0, 1, 256));
    ASSERT_TRUE(demo.setObjectEnabled("source", 1000, false, 1));
    ASSERT_TRUE(demo.setObjectEnabled("grab", 1000, false, 1));
    frame(500);
    EXPECT_RGB(at(400, 300), 255, 0, 0);
    frame(1500);  // nothing captures any more; the buffer keeps its last capture
    EXPECT_RGB(at(400, 300), 255, 0, 0);
    demo.seek(1500);
    frame(1500);  // after a seek nothing was captured yet: the buffer is cleared
    EXPECT_RGB(at(400, 300), 0, 0, 0);
}

}  // namespace
