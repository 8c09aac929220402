// vesk-preview in a real window, driven by key presses: pausing holds the frame, the
// arrows and Home move by beats and bars, a loop repeats its passage, and the quit keys
// and the close request end it with status 0.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"
#include "tests/app/PrivateDisplay.h"

namespace {

// Runs the preview as a child process on a private display, presses keys in its window, and judges
// it by the window's title, its grabbed pixels, its exit status and its error output. Keys take
// effect some time after they are sent, so a step is normally followed by a wait for the title or
// the picture to show its result. Where a test needs an exact time or an unchanging frame it
// pauses first, because the show's clock otherwise runs on between two looks. Each test ends by
// making the program quit and checking for status 0.
const int kWait = 30;  // seconds; the machines running the tests are shared and slow

// A show at 120 beats per minute (a beat is 500 ms, a bar 2 s) whose picture's red
// grows over ten seconds, so every show time has its own colour.
void writeShow(const ShowFolder& show, const std::string& title, const std::string& more = "") {
    ASSERT_TRUE(show.picture("data/white.png", solidPicture(8, 8, 255, 255, 255)));
    // The extra text lands inside the Header block, after bpm, so it has to be header lines that
    // each end with a newline, such as "fullscreen = yes\n".
    ASSERT_TRUE(show.script("Header\ntitle = \"" + title + "\"\nbpm = 120\n" + more + "End\n" +
                            "Resources\nwhite = image data/white.png\nEnd\n"
                            "Objects\nback = layer (white)\nEnd\n"
                            "Script\n@0 enable (back)\n@0 back.r = 0 to 1 in @10\n"
                            "@0 back.g = 0\nEnd\n"));
}

// The process id keeps apart the windows of test programs that run at the same time.
std::string uniqueTitle(const char* name) {
    return std::string(name) + "-" + std::to_string(getpid());
}

class PreviewKeysTest : public testing::Test {
protected:
    // Has to be called first in a test: until then program is null and no window has been found.
    void start(const char* name, const std::string& at, const std::string& header = "") {
        title = uniqueTitle(name);
        writeShow(show, title, header);
        // make_unique cannot deduce a type from a bare braced list, so both vectors are spelled
        // out.
        program = std::make_unique<RunningProgram>(
            VESK_PREVIEW, std::vector<std::string>{"--at", at}, show.path(),
            std::vector<std::pair<std::string, const char*>>{{"SDL_AUDIODRIVER", "dummy"},
                                                             {"DISPLAY", screen.name().c_str()}});
        ASSERT_TRUE(screen.isRunning());
        ASSERT_TRUE(window.isConnected());
        // The two spaces mark the end of the title's number, so that "keys-12" is not found in
        // "keys-123".
        ASSERT_TRUE(window.find(title + "  ", kWait)) << program->err();
    }

    // Presses the key and waits until the title shows a paused time of timeMs.
    void pressAndExpect(const char* key, long timeMs) {
        // An EXPECT, so that a missed step is recorded and the test still goes on to quit the
        // program.
        EXPECT_TRUE(window.pressAndWaitPaused(key, timeMs, kWait))
            << "after " << key << " the title is '" << window.title() << "', not at " << timeMs;
    }

    // Returns the show time in milliseconds, read only after the title says paused, since an
    // earlier reading could be out of date. It returns a value, so ASSERT macros cannot be used in
    // it.
    long pause() {
        window.pressKey("space");
        EXPECT_TRUE(window.waitForTitle(statusIsPaused, kWait)) << window.title();
        return statusTime(window.title());
    }

    ShowFolder show;
    std::string title;
    PrivateDisplay screen;
    // Takes its display name from screen, so screen has to stay declared above it.
    PreviewWindow window{screen.name()};
    // Members are destroyed in reverse order, so the program goes first, while its window, display
    // and show folder still exist.
    std::unique_ptr<RunningProgram> program;
};

TEST_F(PreviewKeysTest, PauseHoldsTheFrameAndTheArrowsStepByBeatsAndBars) {
    start("keys", "@2.2");
    ASSERT_TRUE(window.waitForTitle(
        [](const std::string& line) { return statusTime(line) >= 2200; }, kWait));
    const long pausedAt = pause();
    ASSERT_GE(pausedAt, 2200);
    std::vector<uint8_t> first, later;
    int width = 0, height = 0;
    ASSERT_TRUE(window.grab(first, width, height));
    // Long enough to notice a clock that still runs: 0.7 s of the ten-second fade would raise red
    // by 0.07, about 18 steps of 255.
    usleep(700000);
    ASSERT_TRUE(window.grab(later, width, height));
    EXPECT_TRUE(first == later) << "a paused preview changed its frame";
    EXPECT_EQ(statusTime(window.title()), pausedAt);

    // Integer division rounds down to the beat: paused at 2340, beat is 2000. The first Right must
    // then land on 2500, the next beat, and not on 2840.
    const long beat = pausedAt / 500 * 500;
    pressAndExpect("Right", beat + 500);
    pressAndExpect("Right", beat + 1000);
    pressAndExpect("Left", beat + 500);
    pressAndExpect("Home", 0);
    pressAndExpect("Down", 2000);
    // Next and Prior are X's names for Page Down and Page Up; they move by a bar, as Down and Up
    // do.
    pressAndExpect("Next", 4000);
    pressAndExpect("Up", 2000);
    pressAndExpect("Prior", 0);
    pressAndExpect("Left", 0);  // nothing comes before the show's time zero
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(program->wait(kWait), 0) << program->err();
}

TEST_F(PreviewKeysTest, ALoopPlaysItsPassageAgainAndAgain) {
    start("loop", "@1");
    pause();
    // The pause falls at an unknown time, so Home gives the steps that follow a fixed start.
    pressAndExpect("Home", 0);
    pressAndExpect("Right", 500);
    ASSERT_TRUE(window.pressKey("bracketleft"));
    pressAndExpect("Right", 1000);
    pressAndExpect("Right", 1500);
    ASSERT_TRUE(window.pressKey("bracketright"));
    ASSERT_TRUE(window.waitForTitle(
        [](const std::string& line) {
            return line.find("loop 00:00.500-00:01.500") != std::string::npos;
        },
        kWait))
        << window.title();
    ASSERT_TRUE(window.pressKey("space"));
    // Three seconds of play cover the one-second passage several times.
    long previous = -1;
    int wraps = 0;
    for (int look = 0; look < 60; ++look) {
        const long now = statusTime(window.title());
        // Both ends are allowed: the first look may still find the title at 1500, where the
        // preview was paused.
        EXPECT_GE(now, 500) << window.title();
        EXPECT_LE(now, 1500) << window.title();
        // Time goes down only where the loop starts over, so each drop is one wrap. A previous of
        // -1 means that no look has been taken yet.
        if (previous >= 0 && now < previous) ++wraps;
        previous = now;
        usleep(50000);
    }
    EXPECT_GE(wraps, 1) << "playback never went back to the loop's start";
    ASSERT_TRUE(window.pressKey("q"));
    EXPECT_EQ(program->wait(kWait), 0) << program->err();
}

TEST_F(PreviewKeysTest, ClosingTheWindowEndsWithStatusZero) {
    start("close", "@0");
    ASSERT_TRUE(window.requestClose());
    EXPECT_EQ(program->wait(kWait), 0) << program->err();
}

TEST_F(PreviewKeysTest, TheOverlayShowsTheStatusLineOverTheFrameOnly) {
    start("overlay", "@1");
    pause();
    std::vector<uint8_t> plain, withOverlay, again;
    int width = 0, height = 0;
    ASSERT_TRUE(window.grab(plain, width, height));
    ASSERT_TRUE(window.pressKey("h"));
    // An empty picture forces at least one grab. After that it looks every tenth of a second, up
    // to 300 times, until the frame differs; if it never does, the comparison of the band fails
    // below.
    for (int tries = 0; tries < kWait * 10 && (withOverlay.empty() || withOverlay == plain);
         ++tries) {
        usleep(100000);
        ASSERT_TRUE(window.grab(withOverlay, width, height));
    }
    // Needed before std::equal, which is given only the start of the second picture and would read
    // past the end of a shorter one.
    ASSERT_EQ(withOverlay.size(), plain.size());
    // The band covers the top rows; everything below it is the same frame.
    const size_t row = static_cast<size_t>(width) * 3;
    // 40 rows of three bytes a pixel; at a width of 800 that is 96000 bytes.
    const size_t band = 40 * row;
    EXPECT_FALSE(std::equal(plain.begin(), plain.begin() + band, withOverlay.begin()));
    EXPECT_TRUE(std::equal(plain.begin() + band, plain.end(), withOverlay.begin() + band));
    ASSERT_TRUE(window.pressKey("h"));
    for (int tries = 0; tries < kWait * 10 && again != plain; ++tries) {
        usleep(100000);
        ASSERT_TRUE(window.grab(again, width, height));
    }
    EXPECT_TRUE(again == plain) << "switched off, the overlay left something behind";
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(program->wait(kWait), 0) << program->err();
}

TEST_F(PreviewKeysTest, AShowAskingForFullScreenPlaysInTheWindowWithOneNote) {
    start("full", "@0", "fullscreen = yes\n");
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
    ASSERT_TRUE(window.grab(rgb, width, height));
    // The window keeps the default size of a show that sets none, whatever the size of the screen.
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    for (int reading = 0; reading < 2; ++reading) {
        ASSERT_TRUE(window.pressKey("r"));
        usleep(300000);
    }
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(program->wait(kWait), 0);
    // The complete error output is compared, so a second note or any other message fails the test.
    const std::string note =
        "vesk-preview: the show asks for full screen; the preview plays it in a window\n";
    EXPECT_EQ(program->err(), note) << "the note is given once, whatever the readings";
}

}  // namespace
