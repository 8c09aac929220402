// The preview opens its window at the show's size, or scaled down with the show's aspect
// where that does not fit the screen, and there draws what vesk-render draws at the
// window's size; a reload that changes the show's size opens the window again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <cstdio>
#include <memory>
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
const int kFrameMs = 500;  // the frames vesk-render writes: --fps 2

// Half a second per beat. A background darkens, a cube seen by a default camera turns and
// moves away, a small layer turns, and pipe 1 draws the scene into a buffer that a corner
// layer shows.
std::string sizedShow(const std::string& title, const std::string& size,
                      const std::string& buffer) {
    return "Header\ntitle = \"" + title + "\"\nsize = " + size +
           "\nbpm = 120\nEnd\n"
           "Resources\nwhite = image data/white.png\ntrail = buffer " +
           buffer +
           "\nEnd\n"
           "Objects\nback = layer (white)\ncam = camera ()\ncube = 3ds (data/cube.3ds)\n"
           "grab = layer (trail)\nspin = layer (white)\nshown = layer (trail)\nEnd\n"
           "Script\n"
           "@0 pipe 1 = buffer " +
           buffer +
           "\n"
           "@0 enable (1 back cam cube grab)\n"
           "@0 grab.renderToBuffer = 1\n"
           "@0 enable (back cam cube spin shown)\n"
           "@0 back.g = 0.2\n"
           "@0 back.r = 1 to 0 in @4\n"
           "@0 cam.pos.z = 4 to 8 in @4\n"
           "@0 cube.rotate.y = 0 to 300 in @4\n"
           "@0 spin.zoom = 30\n"
           "@0 spin.b = 0\n"
           "@0 spin.rotate = 0 to 90 in @4\n"
           "@0 shown.zoom = 20\n"
           "@0 shown.offset.x = 0.3\n"
           "End\n";
}

// Pipe 1 and its buffer are 256 pixels unless buffer says otherwise.
void writeSizedShow(const ShowFolder& show, const std::string& title, const std::string& size,
                    const std::string& buffer = "256") {
    ASSERT_TRUE(show.picture("data/white.png", solidPicture(8, 8, 255, 255, 255)));
    TestModel model;
    model.meshes.push_back(cubeMesh("cube", 1.0f, ""));
    ASSERT_TRUE(writeBytes(show.file("data/cube.3ds"), encode3ds(model)));
    ASSERT_TRUE(show.script(sizedShow(title, size, buffer)));
}

// vesk-render's frames every half second from 0 to 4 s, on that display, at the size
// the extra arguments ask for.
void renderFrames(const ShowFolder& show, const PrivateDisplay& screen,
                  std::vector<std::string> extra) {
    std::vector<std::string> arguments = {"--out",  "frames", "--fps", "2",
                                          "--from", "0",      "--to",  "4000"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const ProcessResult render =
        runProgram(VESK_RENDER, arguments, show.path(), {{"DISPLAY", screen.name().c_str()}}, 120);
    ASSERT_EQ(render.status, 0) << render.err;
}

Rgb pixelAt(PreviewWindow& window, int x, int y) {
    int rgb[3];
    window.pixel(x, y, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

// The preview started in the show's folder on that screen, its window found by the title;
// null after a failure when the window does not appear.
std::unique_ptr<RunningProgram> startPreview(const ShowFolder& show, const PrivateDisplay& screen,
                                             const std::vector<std::string>& arguments,
                                             PreviewWindow& window, const std::string& title) {
    auto preview = std::make_unique<RunningProgram>(
        VESK_PREVIEW, arguments, show.path(),
        std::vector<std::pair<std::string, const char*>>{{"SDL_AUDIODRIVER", "dummy"},
                                                         {"DISPLAY", screen.name().c_str()}});
    if (window.find(title + "  ", kWait)) return preview;
    ADD_FAILURE() << "no window: " << preview->err();
    return nullptr;
}

struct Step {
    const char* key;
    long timeMs;
};

// Each key moves the paused preview to a time whose frame vesk-render wrote; the window
// must hold that frame, pixel for pixel, at width x height.
void expectRenderedFrames(PreviewWindow& window, const ShowFolder& show,
                          const std::vector<Step>& steps, int width, int height) {
    ASSERT_TRUE(window.pressKey("space"));
    ASSERT_TRUE(window.waitForTitle(statusIsPaused, kWait));
    for (const Step& step : steps) {
        ASSERT_TRUE(window.pressKey(step.key));
        ASSERT_TRUE(window.waitForTitle(
            [&](const std::string& line) { return statusTime(line) == step.timeMs; }, kWait))
            << step.key << ": " << window.title();
        std::vector<uint8_t> seen;
        int seenWidth = 0, seenHeight = 0;
        ASSERT_TRUE(window.grab(seen, seenWidth, seenHeight));
        ASSERT_EQ(seenWidth, width);
        ASSERT_EQ(seenHeight, height);
        char name[64];
        std::snprintf(name, sizeof name, "/frames/frame-%06ld.png", step.timeMs / kFrameMs);
        RgbPicture expected;
        ASSERT_TRUE(readRgbPng(show.path() + name, expected)) << name;
        EXPECT_EQ(differingPixels(seen, expected.rgb), 0)
            << "after " << step.key << " at " << step.timeMs << " ms";
    }
}

TEST(PreviewSizeTest, ASixteenByNineShowSeeksToTheFramesVeskRenderDraws) {
    PrivateDisplay screen(1600, 900);
    ASSERT_TRUE(screen.isRunning());
    ShowFolder show;
    const std::string title = "wide-" + std::to_string(getpid());
    writeSizedShow(show, title, "1280x720");
    renderFrames(show, screen, {});

    PreviewWindow window(screen.name());
    const auto preview = startPreview(show, screen, {"--at", "@3.3"}, window, title);
    ASSERT_TRUE(preview);
    EXPECT_EQ(window.title().find('%'), std::string::npos) << window.title();
    expectRenderedFrames(window, show,
                         {{"Home", 0},
                          {"Right", 500},
                          {"Down", 2000},
                          {"Right", 2500},
                          {"Up", 2000},
                          {"Down", 4000}},
                         1280, 720);
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
}

// 1024 x 768 less the room kept for decorations is 1008 x 704: a 1920 x 1080 show opens
// 1008 x 567, at 52 percent.
TEST(PreviewSizeTest, AShowLargerThanTheScreenOpensScaledWithTheScaleInTheTitle) {
    PrivateDisplay screen(1024, 768);
    ASSERT_TRUE(screen.isRunning());
    ShowFolder show;
    const std::string title = "large-" + std::to_string(getpid());
    writeSizedShow(show, title, "1920x1080");
    renderFrames(show, screen, {"--size", "1008x567"});

    PreviewWindow window(screen.name());
    const auto preview = startPreview(show, screen, {"--at", "@1"}, window, title);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(window.waitForTitle(
        [](const std::string& line) { return line.find(" fps  52%") != std::string::npos; }, kWait))
        << window.title();
    expectRenderedFrames(window, show, {{"Home", 0}, {"Down", 2000}, {"Right", 2500}}, 1008, 567);

    // The time line's band darkens the window's top rows across its whole width, and
    // nothing below them.
    const Rgb top = pixelAt(window, 1006, 1);
    const Rgb below = pixelAt(window, 1006, 60);
    ASSERT_TRUE(window.pressKey("h"));
    bool darkened = false;
    for (int tries = 0; tries < kWait * 10 && !darkened; ++tries) {
        darkened = !near(pixelAt(window, 1006, 1), top, 2);
        if (!darkened) usleep(100000);
    }
    const Rgb banded = pixelAt(window, 1006, 1);
    EXPECT_TRUE(near(banded, Rgb{top.r * 2 / 5, top.g * 2 / 5, top.b * 2 / 5}, 3))
        << describe(top) << " became " << describe(banded);
    EXPECT_TRUE(near(pixelAt(window, 1006, 60), below, 1)) << describe(below);
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
    EXPECT_EQ(preview->err().find("cropped"), std::string::npos) << preview->err();
}

// A buffer pipe of 1024 fits a 1920 x 1080 show, but not its window scaled to 567 high.
TEST(PreviewSizeTest, ABufferPipeLargerThanTheScaledWindowIsNoted) {
    PrivateDisplay screen(1024, 768);
    ASSERT_TRUE(screen.isRunning());
    ShowFolder show;
    const std::string title = "cropped-" + std::to_string(getpid());
    writeSizedShow(show, title, "1920x1080", "1024");
    PreviewWindow window(screen.name());
    const auto preview = startPreview(show, screen, {}, window, title);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
    EXPECT_EQ(engineLines(preview->err()),
              std::vector<std::string>{"vesk-preview: a buffer pipe of 1024 pixels is larger than "
                                       "the window scaled to 52%: its pictures are cropped here"});
}

// One layer filling the view in one colour, to its very corners: a linear filter would
// blend the picture's edge with the texture's black border. sizeLine may be empty
// (800 x 600).
std::string filledShow(const std::string& title, const std::string& sizeLine,
                       const std::string& colour) {
    return "Header\ntitle = \"" + title + "\"\n" + sizeLine +
           "End\n"
           "Resources\nwhite = image (data/white.png -nearest)\nEnd\n"
           "Objects\nback = layer (white)\nEnd\n"
           "Script\n@0 enable back\n" +
           colour + "End\n";
}

// Whether the window is width x height and shows colour at its centre and in its four
// corners, where the view's corners are; seen tells what it holds.
bool fills(PreviewWindow& window, int width, int height, const Rgb& colour, std::string& seen) {
    std::vector<uint8_t> rgb;
    int seenWidth = 0, seenHeight = 0;
    if (!window.grab(rgb, seenWidth, seenHeight)) return false;
    seen = std::to_string(seenWidth) + "x" + std::to_string(seenHeight);
    bool filled = seenWidth == width && seenHeight == height;
    const int points[][2] = {{seenWidth / 2, seenHeight / 2},
                             {0, 0},
                             {seenWidth - 1, 0},
                             {0, seenHeight - 1},
                             {seenWidth - 1, seenHeight - 1}};
    for (const auto& point : points) {
        const uint8_t* pixel = &rgb[(static_cast<size_t>(point[1]) * seenWidth + point[0]) * 3];
        const Rgb found{pixel[0], pixel[1], pixel[2]};
        seen += " " + describe(found);
        filled = filled && near(found, colour, 2);
    }
    return filled;
}

// The window is looked for anew each time, as a change of size opens a new one; the
// private display holds only the preview's.
bool becomes(PreviewWindow& window, int width, int height, const Rgb& colour, std::string& seen) {
    for (int tries = 0; tries < kWait * 5; ++tries) {
        seen = "no window";
        if (window.findNewest("") && fills(window, width, height, colour, seen)) return true;
        usleep(200000);
    }
    return false;
}

// On a 1600 x 900 screen (1584 x 836 of room), each saved size opens its own window;
// a show that fails after asking for another size leaves the window black, its error
// in the title, until a show loads.
TEST(PreviewSizeTest, AReloadThatChangesTheSizeOpensTheWindowAgain) {
    PrivateDisplay screen(1600, 900);
    ASSERT_TRUE(screen.isRunning());
    ShowFolder show;
    const std::string title = "resize-" + std::to_string(getpid());
    ASSERT_TRUE(show.picture("data/white.png", solidPicture(8, 8, 255, 255, 255)));
    ASSERT_TRUE(show.script(filledShow(title, "", "@0 back.g = 0\n@0 back.b = 0\n")));
    PreviewWindow window(screen.name());
    const auto preview = startPreview(show, screen, {}, window, title);
    ASSERT_TRUE(preview);
    std::string seen;
    ASSERT_TRUE(becomes(window, 800, 600, Rgb{255, 0, 0}, seen)) << seen;

    const struct {
        const char* sizeLine;
        const char* script;  // the Script block's colour lines
        int width, height;
        Rgb colour;
        const char* titleHas;
    } saves[] = {
        {"size = 1280x720\n", "@0 back.r = 0\n@0 back.b = 0\n", 1280, 720, {0, 255, 0}, " fps"},
        {"size = 1920x1080\n",
         "@0 back.r = 0\n@0 back.g = 0\n",
         1486,
         836,
         {0, 0, 255},
         " fps  77%"},
        // Line 14 names a parameter layers do not have.
        {"size = 640x480\n",
         "@0 back.b = 0\n@0 back.wobble = 1\n",
         640,
         480,
         {0, 0, 0},
         "script error at data/script.txt(14)"},
        {"size = 640x480\n", "@0 back.b = 0\n", 640, 480, {255, 255, 0}, " fps"},
        {"", "@0 back.g = 0\n", 800, 600, {255, 0, 255}, " fps"},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(std::string(save.sizeLine) + save.script);
        // Editors write files quickly, but never twice within the same clock tick.
        usleep(50000);
        ASSERT_TRUE(show.script(filledShow(title, save.sizeLine, save.script)));
        EXPECT_TRUE(becomes(window, save.width, save.height, save.colour, seen)) << seen;
        EXPECT_TRUE(window.waitForTitle(
            [&](const std::string& line) {
                return line.find(save.titleHas) != std::string::npos &&
                       (line.find('%') == std::string::npos) ==
                           (std::string(save.titleHas).find('%') == std::string::npos);
            },
            kWait))
            << window.title();
    }
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
}

}  // namespace
