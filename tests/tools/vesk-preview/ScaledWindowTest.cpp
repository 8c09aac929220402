// The preview's window is the show's own size where that fits the desktop, else the
// largest size with the show's aspect that does.
#include <gtest/gtest.h>

#include <string>

#include "tools/vesk-preview/ScaledWindow.h"

namespace {

struct SizeCase {
    const char* name;
    int32_t showWidth, showHeight;
    int32_t desktopWidth, desktopHeight;
    int32_t width, height;  // the window expected
};

class ScaledWindowTest : public testing::TestWithParam<SizeCase> {};

TEST_P(ScaledWindowTest, FitsTheShowIntoTheDesktop) {
    const SizeCase& c = GetParam();
    int32_t width = 0;
    int32_t height = 0;
    ScaledWindow::sizeFor(c.showWidth, c.showHeight, c.desktopWidth, c.desktopHeight, width,
                          height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
}

// The desktop less the margins: 1024 x 768 leaves 1008 x 704.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaledWindowTest,
    testing::Values(SizeCase{"FitsAtItsOwnSize", 1280, 720, 1600, 900, 1280, 720},
                    SizeCase{"FillsTheRoomExactly", 1008, 704, 1024, 768, 1008, 704},
                    SizeCase{"OnePixelTooWide", 1009, 704, 1024, 768, 1008, 703},
                    SizeCase{"OnePixelTooHigh", 1008, 705, 1024, 768, 1006, 704},
                    SizeCase{"WideShowBoundByTheWidth", 1920, 1080, 1024, 768, 1008, 567},
                    SizeCase{"FourToThreeBoundByTheHeight", 1440, 1080, 1024, 768, 938, 704},
                    SizeCase{"TallShow", 600, 1200, 1024, 768, 352, 704},
                    SizeCase{"DefaultShowOnATinyDesktop", 800, 600, 800, 600, 714, 536},
                    SizeCase{"DesktopSmallerThanTheMargins", 800, 600, 10, 10, 1, 1},
                    SizeCase{"UnknownDesktop", 8192, 8192, 0, 0, 8192, 8192}),
    [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

}  // namespace
