#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/Demo.h"
#include "runtime/ShowClock.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GlWindow.h"

namespace {

// Texts whose show, scroll and wave change on every frame, drawn in a real window: after
// the first frame has rasterised their glyphs, frames allocate nothing, so nothing is
// rasterised again. A new size does rasterise, which the count sees.
TEST(TextFrameAllocationTest, ShowScrollAndWaveRasteriseNothingNew) {
    // llvmpipe compiles drawing states with LLVM, whose C++ allocations the count would
    // take for ours; Mesa's softpipe draws the same in plain C.
    setenv("GALLIUM_DRIVER", "softpipe", 1);
    GlWindow window;
    ASSERT_TRUE(window.open()) << window.error();
    ManualClock clock;
    Demo demo;
    demo.setClock(clock);
    ASSERT_TRUE(demo.declareFont("sans", VESK_SOURCE_DIR "/data/DejaVuSans.ttf"));
    const char* words[] = {"sans", "Greetings to everyone\nat the party, ÀÉÎÕÜ ßłŒ"};
    for (const char* name : {"typed", "scroller"}) {
        ASSERT_TRUE(demo.declareObject(name, "text", 2, words));
        ASSERT_TRUE(demo.setObjectEnabled(name, 0, true, 0));
    }
    ASSERT_TRUE(demo.animateParameter("typed", "show", 0, 0.0f, 2000, 47.0f));
    ASSERT_TRUE(demo.setParameter("scroller", "wave", 0, 5.0f));
    ASSERT_TRUE(demo.animateParameter("scroller", "scroll", 0, -100.0f, 2000, 300.0f));
    ASSERT_TRUE(demo.setParameter("scroller", "size", 2100, 40.0f));
    const DisplaySettings display = demo.displaySettings();
    demo.start();
    demo.renderFrame(display);
    const long before = allocationCount();
    for (uint32_t t = 16; t < 2000; t += 16) {
        clock.set(t);
        demo.renderFrame(display);
    }
    EXPECT_EQ(allocationCount() - before, 0);
    const long beforeNewSize = allocationCount();
    clock.set(2200);
    demo.renderFrame(display);
    EXPECT_GT(allocationCount() - beforeNewSize, 0) << "a new size rasterises its glyphs";
}

}  // namespace
