// Wherever the preview seeks, forwards or back, it shows the frame vesk-render draws at
// that show time: layers, a camera and a 3DS model, every value sampled afresh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/objects/MeshObjectModels.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"
#include "tests/app/PrivateDisplay.h"

namespace {

const int kWait = 30;

// Half a second per beat. A layer darkens and shrinks, a cube turns and moves closer,
// an overlay appears for one bar only, and the model shows only from the second beat.
std::string seekShow(const std::string& title) {
    return "Header\ntitle = \"" + title +
           "\"\nbpm = 120\nEnd\n"
           "Resources\nwhite = image data/white.png\nEnd\n"
           "Objects\nback = layer (white)\ncam = camera ()\ncube = 3ds (data/cube.3ds)\n"
           "badge = layer (white)\nEnd\n"
           "Script\n"
           "@0 enable (back cam)\n"
           "@0 back.g = 0.2\n"
           "@0 back.r = 1 to 0 in @4\n"
           "@0 back.zoom = 100 to 40 in @4\n"
           "@0 cam.pos.z = 4 to 8 in @4\n"
           "#0.1 enable (cube)\n"
           "@0 cube.rotate.y = 0 to 300 in @4\n"
           "@0 badge.zoom = 20\n"
           "@0 badge.b = 0\n"
           "#0.2 enable (badge)\n"
           "#0.6 disable (badge)\n"
           "End\n";
}

TEST(PreviewSeekTest, EverySeekLandsOnTheFrameVeskRenderDraws) {
    ShowFolder show;
    const std::string title = "seek-" + std::to_string(getpid());
    ASSERT_TRUE(show.picture("data/white.png", solidPicture(8, 8, 255, 255, 255)));
    TestModel model;
    model.meshes.push_back(cubeMesh("cube", 1.0f, ""));
    ASSERT_TRUE(writeBytes(show.file("data/cube.3ds"), encode3ds(model)));
    ASSERT_TRUE(show.script(seekShow(title)));

    // Every half second from 0 to 4 s, as vesk-render draws them.
    const ProcessResult render =
        runProgram(VESK_RENDER, {"--out", "frames", "--fps", "2", "--from", "0", "--to", "4000"},
                   show.path(), {}, 120);
    ASSERT_EQ(render.status, 0) << render.err;

    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning());
    RunningProgram preview(VESK_PREVIEW, {"--at", "@3.3"}, show.path(),
                           {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", screen.name().c_str()}});
    PreviewWindow window(screen.name());
    ASSERT_TRUE(window.find(title + "  ", kWait)) << preview.err();
    ASSERT_TRUE(window.pressKey("space"));
    ASSERT_TRUE(window.waitForTitle(statusIsPaused, kWait));
    // Back and forth over the badge's bar and the model's first beat, and over a bar.
    const struct {
        const char* key;
        long timeMs;
    } steps[] = {{"Home", 0},     {"Right", 500}, {"Down", 2000}, {"Right", 2500},
                 {"Prior", 2000}, {"Up", 0},      {"Next", 2000}, {"Left", 1500},
                 {"Left", 1000},  {"Down", 2000}, {"Down", 4000}, {"Up", 2000}};
    for (const auto& step : steps) {
        ASSERT_TRUE(window.pressKey(step.key));
        ASSERT_TRUE(window.waitForTitle(
            [&](const std::string& line) { return statusTime(line) == step.timeMs; }, kWait))
            << step.key << ": " << window.title();
        std::vector<uint8_t> seen;
        RgbPicture expected;
        int width = 0, height = 0;
        ASSERT_TRUE(window.grab(seen, width, height));
        ASSERT_EQ(width, 800);
        ASSERT_EQ(height, 600);
        char name[64];
        std::snprintf(name, sizeof name, "/frames/frame-%06ld.png", step.timeMs / 500);
        ASSERT_TRUE(readRgbPng(show.path() + name, expected)) << name;
        EXPECT_EQ(differingPixels(seen, expected.rgb), 0)
            << "after " << step.key << " at " << step.timeMs << " ms";
    }
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview.wait(kWait), 0) << preview.err();
}

}  // namespace
