#include <gtest/gtest.h>

#include "runtime/Demo.h"
#include "runtime/ShowClock.h"
#include "tests/support/AllocationCounter.h"

namespace {

// No window is opened, so the GL calls of a frame do nothing and what is counted is the
// runtime's and the objects' own work.
TEST(DemoFrameAllocationTest, FramesAllocateNothing) {
    ManualClock clock;
    Demo demo;
    demo.setClock(clock);
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    const char* images[] = {"undeclared"};
    testing::internal::CaptureStderr();  // the store's "not declared" lines
    for (int i = 0; i < 8; ++i) {
        demo.declareObject(names[i], "layer", 1, images);
        ASSERT_TRUE(demo.setObjectEnabled(names[i], 0, true, i % 5));
        ASSERT_TRUE(demo.setObjectEnabled(names[i], 3000, i % 2 == 0, i % 5));
        for (const char* parameter : {"zoom", "r", "rotate", "alpha", "show", "noise"}) {
            for (uint32_t t = 0; t < 4000; t += 500) {
                ASSERT_TRUE(demo.animateParameter(names[i], parameter, t, 0.0f, t + 250, 1.0f));
            }
        }
    }
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(demo.setParameter("a", "renderToBuffer", 0, 1.0f));
    ASSERT_TRUE(demo.setPipeRoute(0, 3, 128));
    ASSERT_TRUE(demo.setPipeRoute(2000, 3, -1));
    const DisplaySettings display = demo.displaySettings();
    demo.start();
    demo.renderFrame(display);
    const long before = allocationCount();
    for (uint32_t t = 16; t < 4500; t += 16) {
        clock.set(t);
        demo.renderFrame(display);
        ASSERT_FALSE(demo.isFinished());
    }
    EXPECT_EQ(allocationCount() - before, 0);
}

}  // namespace
