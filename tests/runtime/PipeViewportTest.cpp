#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/DisplaySettings.h"
#include "runtime/PipeViewport.h"

namespace {

struct RouteCase {
    float route;
    bool intoBuffer;
    int edge;  // width and height; 0 stands for the display's 800 x 600
};

const int32_t kMaxEdge = 8192;

TEST(PipeViewportTest, TurnsEveryRouteValueIntoADefinedViewport) {
    const float inf = std::numeric_limits<float>::infinity();
    const RouteCase cases[] = {
        {0.0f, false, 0},  // the display
        {0.9f, false, 0},  // truncated toward zero
        {-0.9f, false, 0},
        {-1.0f, true, 512},  // the default buffer size
        {-1.9f, true, 512},
        {256.0f, true, 256},
        {256.7f, true, 256},
        {1.0f, true, 1},
        {1024.0f, true, 1024},  // beyond the window: the viewport still is n x n
        {8191.0f, true, 8191},
        {8192.0f, true, kMaxEdge},  // the GL's limit
        {2147483648.0f, true, kMaxEdge},
        {1e30f, true, kMaxEdge},
        {inf, true, kMaxEdge},
        {-2.0f, true, 512},  // no buffer has a negative size
        {-5.0f, true, 512},
        {-2147483904.0f, true, 512},
        {-inf, true, 512},
        {std::nanf(""), false, 0},  // no route at all: the display
    };
    const DisplaySettings display;
    for (const RouteCase& c : cases) {
        const PipeViewport view = pipeViewport(c.route, display, kMaxEdge);
        const int width = c.edge == 0 ? 800 : c.edge;
        const int height = c.edge == 0 ? 600 : c.edge;
        EXPECT_EQ(view.intoBuffer, c.intoBuffer) << "route " << c.route;
        EXPECT_EQ(view.width, width) << "route " << c.route;
        EXPECT_EQ(view.height, height) << "route " << c.route;
    }
}

}  // namespace
