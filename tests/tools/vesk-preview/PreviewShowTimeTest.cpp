// The preview keeps to the show's own times: it starts where --at or the start line says,
// every key lands on the frame vesk-render draws at that time and never outside the show's
// start and end, playback pauses at the end, and a time outside the show is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"

namespace {

const int kWait = 30;

// 120 beats per minute (a beat is 500 ms, a bar 2 s); the picture's red falls and its
// green rises over the show, so every time has its own colour. more goes at the end of
// the Script block.
std::string timedShow(const std::string& title, const std::string& more) {
    return "Header\ntitle = \"" + title +
           "\"\nbpm = 120\nEnd\n"
           "Resources\nwhite = image data/white.png\nEnd\n"
           "Objects\nback = layer (white)\nEnd\n"
           "Script\n@0 enable (back)\n@0 back.r = 1 to 0 in @4\n"
           "@0 back.g = 0 to 1 in @4\n@0 back.b = 0\n" +
           more + "End\n";
}

class PreviewShowTimeTest : public testing::Test {
protected:
    void SetUp() override {
        title = "times-" + std::to_string(getpid());
        ASSERT_TRUE(screen.isRunning());
        ASSERT_TRUE(show.picture("data/white.png", solidPicture(8, 8, 255, 255, 255)));
    }

    void start(const std::vector<std::string>& args) {
        preview = std::make_unique<RunningProgram>(
            VESK_PREVIEW, args, show.path(),
            std::vector<std::pair<std::string, const char*>>{{"SDL_AUDIODRIVER", "dummy"},
                                                             {"DISPLAY", screen.name().c_str()}});
        ASSERT_TRUE(window.find(title + "  ", kWait)) << preview->err();
    }

    // Presses the key and waits until the title shows a paused time of timeMs.
    void pressAndExpect(const char* key, long timeMs) {
        EXPECT_TRUE(window.pressAndWaitPaused(key, timeMs, kWait))
            << "after " << key << " the title is '" << window.title() << "', not at " << timeMs;
    }

    // The window shows vesk-render's frame of that name exactly.
    void expectFrame(const std::string& frame, const std::string& what) {
        std::vector<uint8_t> seen;
        RgbPicture expected;
        int width = 0, height = 0;
        ASSERT_TRUE(window.grab(seen, width, height));
        ASSERT_TRUE(readRgbPng(show.file(frame), expected)) << frame;
        EXPECT_EQ(differingPixels(seen, expected.rgb), 0) << what;
    }

    ShowFolder show;
    std::string title;
    PrivateDisplay screen;
    PreviewWindow window{screen.name()};
    std::unique_ptr<RunningProgram> preview;
};

std::string frameFile(int frame) {
    char name[48];
    std::snprintf(name, sizeof name, "frames/frame-%06d.png", frame);
    return name;
}

// The show runs from its start line at 1 s to its end line at 3 s: vesk-render's frames at
// 2 fps lie at 1000 + 500 k ms. The preview starts at --at's show time (not that much after
// the start), plays to the end and pauses there, and no key takes it out of 1..3 s.
TEST_F(PreviewShowTimeTest, EveryStepKeepsWithinTheStartAndEndLines) {
    ASSERT_TRUE(show.script(timedShow(title, "@1 start\n@3 end\n")));
    const ProcessResult render = runProgram(VESK_RENDER, {"--out", "frames", "--fps", "2"},
                                            show.path(), {{"SDL_AUDIODRIVER", "dummy"}}, 120);
    ASSERT_EQ(render.status, 0) << render.err;

    start({"--at", "@2.5"});
    EXPECT_GE(statusTime(window.title()), 2500) << window.title();
    ASSERT_TRUE(window.waitForTitle(
        [](const std::string& line) { return statusIsPaused(line); }, kWait))
        << window.title();
    EXPECT_EQ(statusTime(window.title()), 3000) << "playback went past the end";
    expectFrame(frameFile(4), "paused at the end");

    pressAndExpect("Right", 3000);
    ASSERT_TRUE(window.pressKey("space"));
    usleep(600000);
    EXPECT_TRUE(statusIsPaused(window.title())) << window.title();
    EXPECT_EQ(statusTime(window.title()), 3000) << "play at the end went past it";

    const struct {
        const char* key;
        long timeMs;
    } steps[] = {{"Home", 1000}, {"Left", 1000}, {"Prior", 1000}, {"Right", 1500},
                 {"Down", 2000}, {"Down", 3000}, {"Up", 2000},    {"Left", 1500}};
    for (const auto& step : steps) {
        pressAndExpect(step.key, step.timeMs);
        expectFrame(frameFile(static_cast<int>((step.timeMs - 1000) / 500)),
                    std::string("after ") + step.key);
    }
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
}

// Pipe 0 draws into a buffer's corner from 2 s on: a seek back before that draws it on
// the whole window again, as the route was then.
TEST_F(PreviewShowTimeTest, ASeekBackAcrossARouteChangeTakesTheRouteOfThatTime) {
    ASSERT_TRUE(show.script(timedShow(title, "@2 pipe 0 = buffer 256\n")));
    start({"--at", "@2.5"});
    ASSERT_TRUE(window.pressKey("space"));
    ASSERT_TRUE(window.waitForTitle(statusIsPaused, kWait)) << window.title();
    // Each step back, from after the change or from its very time, to before it.
    const struct {
        const char* key;
        long timeMs;
        bool wholeWindow;
    } steps[] = {{"Down", 4000, false}, {"Home", 0, true},    {"Down", 2000, false},
                 {"Left", 1500, true},  {"Right", 2000, false}, {"Up", 0, true}};
    for (const auto& step : steps) {
        pressAndExpect(step.key, step.timeMs);
        int centre[3];
        window.pixel(400, 300, centre);
        const int brightness = centre[0] + centre[1] + centre[2];
        if (step.wholeWindow) {
            EXPECT_GT(brightness, 200) << "after " << step.key << ": not the display route";
        } else {
            EXPECT_EQ(brightness, 0) << "after " << step.key << ": not the buffer route";
        }
    }
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
}

// At a tempo of 0 no beat ever ends: the title tells no bar and beat. A loop whose two
// ends would lie at one time is refused with a note, and only its start stays marked.
TEST_F(PreviewShowTimeTest, NoBarsAtATempoOfZeroAndNoLoopOfNoLength) {
    ASSERT_TRUE(show.script("Header\ntitle = \"" + title +
                            "\"\nbpm = 0\nEnd\nResources\nEnd\nObjects\nEnd\nScript\nEnd\n"));
    start({"--at", "@1"});
    ASSERT_TRUE(window.pressKey("space"));
    ASSERT_TRUE(window.waitForTitle(statusIsPaused, kWait)) << window.title();
    EXPECT_EQ(window.title().find('#'), std::string::npos) << window.title();
    ASSERT_TRUE(window.pressKey("bracketleft"));
    ASSERT_TRUE(window.pressKey("bracketright"));
    usleep(500000);
    EXPECT_NE(window.title().find("  loop 00:01."), std::string::npos) << window.title();
    EXPECT_NE(window.title().find("-?"), std::string::npos) << window.title();
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
    EXPECT_EQ(engineLines(preview->err()),
              std::vector<std::string>{
                  "vesk-preview: a loop needs its start and end at different times"});
}

// Like vesk-render, the preview refuses a time outside the show, and a call it cannot
// follow, with one line and status 1.
TEST_F(PreviewShowTimeTest, ATimeOutsideTheShowOrACallItCannotFollowIsRefused) {
    ASSERT_TRUE(show.script(timedShow(title, "@1 start\n@8 end\n")));
    const struct {
        std::vector<std::string> args;
        const char* line;
    } calls[] = {
        {{"--at", "@9"}, "vesk-preview: --at @9 (9000 ms) is after the show ends at 8000 ms"},
        {{"--at", "#0.1"},
         "vesk-preview: --at #0.1 (500 ms) is before the show starts at 1000 ms"},
        {{"--at", ""}, "vesk-preview: --at needs a time (@seconds, #bar.beat or ms)"},
        {{"--at"}, "vesk-preview: --at needs a time (@seconds, #bar.beat or ms)"},
        {{"--at", "@2", "--at", "@3"}, "vesk-preview: --at is given twice"},
        {{"--check", "--at", "@2"},
         "vesk-preview: --check reads the show without playing it; --at goes with playing it"},
        {{"--at", "@2", "--files"},
         "vesk-preview: --files reads the show without playing it; --at goes with playing it"},
        {{"--file-kinds", "--at", "@2"},
         "vesk-preview: --file-kinds reads the show without playing it; --at goes with playing it"},
        {{"--bogus"}, "vesk-preview: unknown option '--bogus' (see vesk-preview --help)"},
    };
    for (const auto& call : calls) {
        const ProcessResult run =
            runProgram(VESK_PREVIEW, call.args, show.path(),
                       {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", screen.name().c_str()}}, kWait);
        EXPECT_EQ(run.status, 1) << call.line;
        EXPECT_EQ(engineLines(run.err), std::vector<std::string>{call.line});
        EXPECT_EQ(run.out, "") << call.line;
    }
}

}  // namespace
