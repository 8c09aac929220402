// A seek lands on the same picture however the preview got there: the noise and the
// camera's projection of a fresh vesk-render run, and with T the trails too; a paused
// frame stays the same picture whatever keys that change nothing are pressed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/objects/MeshObjectModels.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"

namespace {

const int kWait = 30;

// Half a second a beat. Noise in the display pipe from the start, after "rand" values;
// a camera there whose projection, widening with time, the model in pipe 1 is drawn
// with in the next frame; from 1.5 s a feedback trail in pipe 1, shown on the display.
void writeShow(const ShowFolder& show, const std::string& title) {
    Picture spot = solidPicture(16, 16, 40, 40, 40);
    for (int y = 0; y < 16; ++y) spot.set(y, y, 255, 220, 60);
    ASSERT_TRUE(show.picture("data/spot.png", spot));
    TestModel model;
    model.meshes.push_back(cubeMesh("box", 1.0f, ""));
    ASSERT_TRUE(writeBytes(show.file("data/box.3ds"), encode3ds(model)));
    ASSERT_TRUE(show.script(
        "Header\ntitle = \"" + title +
        "\"\nbpm = 120\nEnd\n"
        "Resources\nspot = image (data/spot.png -repeat)\ntrail = buffer 256\nEnd\n"
        "Objects\ncam = camera ()\necho = layer (trail)\nbox = 3ds (data/box.3ds)\n"
        "spot = layer (spot)\ngrab = layer (trail)\nview = layer (trail)\n"
        "grain = layer (spot)\nEnd\n"
        "Script\n@0 pipe 1 = buffer 256\n@0 enable (cam view grain)\n@0 enable (1 box)\n"
        "@1.5 enable (1 echo spot grab)\n"
        "@0 cam.fovy = 30 to 100 in @3\n"
        "@0 box.pos.z = -6\n@0 box.rotate.y = 0 to 300 in @3\n@0 box.rotate.x = 20\n"
        "@0 echo.blending = 1\n@0 echo.alpha = 0.7\n@0 echo.zoom = 104\n@0 echo.rotate = 3\n"
        "@0 spot.blending = 2\n@0 spot.zoom = 25\n@0 spot.noise = 1\n"
        "@0 spot.r = \"rand(0.3,1)\" every @0.1 times 10\n@0 spot.rotate = 0 to 360 in @1\n"
        "@0 grab.renderToBuffer = 1\n@0 grab.feedback = 0.3\n"
        "@0 grain.blending = 2\n@0 grain.alpha = 0.5\n@0 grain.noise = 1\n@0 grain.zoom = 30\n"
        "@60 end\nEnd\n"));
}

class PreviewCatchUpTest : public testing::Test {
protected:
    void SetUp() override {
        title = "catch-up-" + std::to_string(getpid());
        writeShow(show, title);
        for (const char* at : {"1000", "2000"}) {
            const ProcessResult still =
                runProgram(VESK_RENDER, {"--at", at, "--out", std::string("still-") + at + ".png"},
                           show.path(), {}, 120);
            ASSERT_EQ(still.status, 0) << still.err;
        }
    }

    struct Step {
        const char* key;
        long timeMs;  // where the key leads
    };

    // Presses the keys one by one, each once the one before has led to its time, and
    // grabs the window.
    static std::vector<uint8_t> after(PreviewWindow& window, const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            EXPECT_TRUE(window.pressKey(step.key)) << step.key;
            EXPECT_TRUE(window.waitForTitle(
                [&](const std::string& line) { return statusTime(line) == step.timeMs; }, kWait))
                << step.key << ": " << window.title();
        }
        return settled(window);
    }

    // The window once two grabs a moment apart agree: the last key's frame is drawn.
    static std::vector<uint8_t> settled(PreviewWindow& window) {
        std::vector<uint8_t> last = grab(window);
        for (int tries = 0; tries < 50; ++tries) {
            usleep(200 * 1000);
            std::vector<uint8_t> now = grab(window);
            if (now == last) break;
            last = std::move(now);
        }
        return last;
    }

    // The window once it shows something other than before (or after kWait seconds).
    static std::vector<uint8_t> changedFrom(PreviewWindow& window,
                                            const std::vector<uint8_t>& before) {
        std::vector<uint8_t> now = grab(window);
        for (int tries = 0; tries < kWait * 10 && now == before; ++tries) {
            usleep(100 * 1000);
            now = grab(window);
        }
        return now;
    }

    static std::vector<uint8_t> grab(PreviewWindow& window) {
        std::vector<uint8_t> rgb;
        int width = 0, height = 0;
        EXPECT_TRUE(window.grab(rgb, width, height));
        EXPECT_EQ(width, 800);
        EXPECT_EQ(height, 600);
        return rgb;
    }

    std::vector<uint8_t> still(const char* at) {
        RgbPicture picture;
        EXPECT_TRUE(readRgbPng(show.file(std::string("still-") + at + ".png"), picture));
        return picture.rgb;
    }

    ShowFolder show;
    std::string title;
};

TEST_F(PreviewCatchUpTest, SeeksLandOnOnePictureAndTDrawsTheTrails) {
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning());
    RunningProgram preview(VESK_PREVIEW, {"--at", "@0.5"}, show.path(),
                           {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", screen.name().c_str()}});
    PreviewWindow window(screen.name());
    ASSERT_TRUE(window.find(title + "  ", kWait)) << preview.err();
    ASSERT_TRUE(window.pressKey("space"));
    ASSERT_TRUE(window.waitForTitle(statusIsPaused, kWait));

    // Before the trail starts a seek is vesk-render's frame, by any road.
    const std::vector<uint8_t> beats =
        after(window, {{"Home", 0}, {"Right", 500}, {"Right", 1000}});
    EXPECT_EQ(differingPixels(beats, still("1000")), 0);
    const std::vector<uint8_t> back = after(
        window, {{"Down", 2000}, {"Right", 2500}, {"Left", 2000}, {"Left", 1500}, {"Left", 1000}});
    EXPECT_EQ(differingPixels(back, still("1000")), 0);

    // With a trail, two roads to one time give one picture; T adds vesk-render's trail.
    const std::vector<uint8_t> forward = after(window, {{"Home", 0}, {"Down", 2000}});
    const std::vector<uint8_t> around = after(
        window, {{"Up", 0}, {"Right", 500}, {"Right", 1000}, {"Right", 1500}, {"Right", 2000}});
    ASSERT_FALSE(forward.empty());
    EXPECT_EQ(differingPixels(forward, around), 0);
    ASSERT_TRUE(window.pressKey("t"));
    changedFrom(window, forward);
    const std::vector<uint8_t> trails = settled(window);
    EXPECT_EQ(differingPixels(trails, still("2000")), 0);
    EXPECT_GT(differingPixels(trails, forward), 1000) << "the trail shows";

    // The time line shown, loop marks set and cleared under it, and hidden again: every
    // one redraws the paused frame, and the picture is the one before.
    ASSERT_TRUE(window.pressKey("h"));
    changedFrom(window, trails);
    for (const char* key : {"bracketleft", "bracketright", "BackSpace", "h"}) {
        ASSERT_TRUE(window.pressKey(key));
        usleep(300 * 1000);
    }
    std::vector<uint8_t> now = grab(window);
    for (int tries = 0; tries < kWait * 10 && now != trails; ++tries) {
        usleep(100 * 1000);
        now = grab(window);
    }
    EXPECT_EQ(differingPixels(now, trails), 0);
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview.wait(kWait), 0) << preview.err();
}

}  // namespace
