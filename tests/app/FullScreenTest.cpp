// vesk on a screen of its own: full screen at the desktop's own mode, the show's picture
// as large as fits and centred between black bars; and the request for one swap per
// display refresh, seen from inside the real program.
#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ScreenGrab.h"
#include "tests/app/ShowFolder.h"

namespace {

const int kScreenWidth = 1920;
const int kScreenHeight = 1080;
const int kBar = 240;  // (1920 - 1080 * 4 / 3) / 2

Rgb pixelAt(const RgbPicture& picture, int x, int y) {  // y from the top
    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

// A picture with detail everywhere, so that a shift or a scale by a pixel shows. At
// 1440 x 1080 a texel is 24 pixels square, so no pixel centre falls on a texel's edge,
// where two renderers may round the other way.
Picture checkers() {
    Picture picture = solidPicture(60, 45, 0, 0, 0);
    for (int y = 0; y < 45; ++y) {
        for (int x = 0; x < 60; ++x) {
            const bool light = (x / 4 + y / 4) % 2 == 0;
            picture.set(x, y, light ? 250 : 30, static_cast<uint8_t>(x * 4), light ? 40 : 200);
        }
    }
    return picture;
}

void writeShow(const ShowFolder& show, const std::string& extraScript) {
    ASSERT_TRUE(show.picture("data/pic.png", checkers()));
    ASSERT_TRUE(show.picture("data/white.png", solidPicture(4, 4, 255, 255, 255)));
    ASSERT_TRUE(
        show.script("Header\ntitle = \"Full screen\"\nfullscreen = yes\nEnd\n"
                    "Resources\npic = image (data/pic.png -nearest)\n"
                    "white = image (data/white.png -nearest)\nEnd\n"
                    "Objects\nback = layer (pic)\nspot = layer (white)\nEnd\n"
                    "Script\n@0 enable back\n" +
                    extraScript + "@6 end\nEnd\n"));
}

// The first screen whose pixel at (x, y) from the top left is not black, waiting at most
// timeoutSeconds for the show to draw.
bool waitForPicture(const std::string& display, int x, int y, RgbPicture& screen,
                    int timeoutSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (grabScreen(display, screen) && screen.width == kScreenWidth) {
            const Rgb shown = pixelAt(screen, x, y);
            if (shown.r + shown.g + shown.b > 0) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// The number of pixels left or right of the picture that are not black.
int litBarPixels(const RgbPicture& screen) {
    int lit = 0;
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            if (x >= kBar && x < screen.width - kBar) continue;
            const Rgb colour = pixelAt(screen, x, y);
            if (colour.r != 0 || colour.g != 0 || colour.b != 0) ++lit;
        }
    }
    return lit;
}

class FullScreenTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(screen.isRunning()) << "no Xvfb"; }

    // Starts vesk on the private screen and, once it draws at (x, y), checks several
    // frames: the bars are black in each; check looks at the whole screen too. Then ends
    // the show as a window's close would.
    void playAndLook(const ShowFolder& show, int x, int y,
                     const std::function<void(const RgbPicture&)>& check) {
        RunningProgram vesk(VESK_ENGINE, {}, show.path(),
                            {{"DISPLAY", screen.name().c_str()}, {"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_TRUE(vesk.isStarted());
        RgbPicture seen;
        ASSERT_TRUE(waitForPicture(screen.name(), x, y, seen, 30)) << vesk.err();
        for (int frame = 0; frame < 5; ++frame) {
            ASSERT_TRUE(grabScreen(screen.name(), seen));
            ASSERT_EQ(seen.width, kScreenWidth);
            ASSERT_EQ(seen.height, kScreenHeight);
            EXPECT_EQ(litBarPixels(seen), 0) << "look " << frame;
            check(seen);
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        // The show has no end, so it plays while it is looked at however slow the looks;
        // SDL turns the signal into the quit event a window's close sends.
        kill(vesk.pid(), SIGTERM);
        EXPECT_EQ(vesk.wait(60), 0) << vesk.err();
    }

    PrivateDisplay screen{kScreenWidth, kScreenHeight};
};

// A 4:3 show on a 1920 x 1080 screen is drawn 1440 x 1080 between bars of 240 pixels,
// at the screen's resolution: the very picture vesk-render draws at that size.
TEST_F(FullScreenTest, AFourByThreeShowIsDrawnAtTheScreensHeightBetweenBlackBars) {
    ShowFolder show;
    writeShow(show, "");
    const ProcessResult rendered =
        runProgram(VESK_RENDER, {"--at", "@1", "--quick", "--size", "1440x1080", "--out", "r.png"},
                   show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    RgbPicture expected;
    ASSERT_TRUE(readRgbPng(show.file("r.png"), expected));
    ASSERT_EQ(expected.width, 1440);
    playAndLook(show, kScreenWidth / 2, kScreenHeight / 2, [&](const RgbPicture& seen) {
        int differing = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < 1440; ++x) {
                if (!near(pixelAt(seen, x + kBar, y), pixelAt(expected, x, y), 2)) ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    });
}

// A last pipe routed to a buffer draws at the window's lower-left corner, into the left
// bar; the bars stay black all the same, while the part inside the picture shows.
TEST_F(FullScreenTest, TheBarsStayBlackWhateverThePipesDraw) {
    ShowFolder show;
    writeShow(show, "@0 pipe 0 = buffer 512\n@0 disable back\n@0 enable spot\n");
    playAndLook(show, kBar + 10, kScreenHeight - 10, [&](const RgbPicture& seen) {
        EXPECT_TRUE(near(pixelAt(seen, kBar + 10, kScreenHeight - 10), Rgb{255, 255, 255}));
        EXPECT_TRUE(near(pixelAt(seen, kBar + 10, kScreenHeight - 520), Rgb{0, 0, 0}));
    });
}

// vesk asks for one swap per refresh before it sets the video mode (when SDL 1.2 takes
// the request); the offline renderer, which must draw as fast as it can, does not.
TEST(SwapControlTest, VeskAsksForSwapControlBeforeTheVideoModeAndTheRendererDoesNot) {
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(4, 4, 9, 9, 9)));
    ASSERT_TRUE(
        show.script("Header\nEnd\nResources\npic = image data/pic.png\nEnd\n"
                    "Objects\nback = layer (pic)\nEnd\n"
                    "Script\n@0 enable back\n@0.3 end\nEnd\n"));
    const std::string probe = show.file("probe.txt");
    std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // The probe comes before the sanitizer's runtime in the list of loaded libraries.
    sanitizer += sanitizer.empty() ? "verify_asan_link_order=0" : ":verify_asan_link_order=0";
    const std::vector<std::pair<std::string, const char*>> environment = {
        {"SDL_AUDIODRIVER", "dummy"},
        {"LD_PRELOAD", VESK_SWAP_PROBE},
        {"VESK_PROBE_FILE", probe.c_str()},
        {"ASAN_OPTIONS", sanitizer.c_str()}};
    const ProcessResult played = runProgram(VESK_ENGINE, {}, show.path(), environment);
    ASSERT_EQ(played.status, 0) << played.err;
    const std::string asked = "set attribute " + std::to_string(SDL_GL_SWAP_CONTROL) + " 1\n";
    const std::string notes = fileBytes(probe);
    const size_t request = notes.find(asked);
    const size_t mode = notes.find("video mode 800 600\n");
    ASSERT_NE(request, std::string::npos) << notes;
    ASSERT_NE(mode, std::string::npos) << notes;
    EXPECT_LT(request, mode) << notes;
    // What the driver made of it, for whoever reads the test's output.
    std::printf("%s", notes.c_str());

    std::remove(probe.c_str());
    const ProcessResult rendered =
        runProgram(VESK_RENDER, {"--null", "--fps", "10"}, show.path(), environment);
    ASSERT_EQ(rendered.status, 0) << rendered.err;
    const std::string renderNotes = fileBytes(probe);
    EXPECT_NE(renderNotes.find("video mode 800 600\n"), std::string::npos) << renderNotes;
    EXPECT_EQ(renderNotes.find(asked), std::string::npos) << renderNotes;
}

}  // namespace
