// Started on a broken show, the preview has nothing to play: it waits without using the
// processor, holds its clock, and the first good save plays from the show's start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"

namespace {

const int kWait = 30;
const double kIdleSeconds = 2.0;
// A waiting preview looks at its input and files a hundred times a second, which takes
// under 0.1 s of 2 s; one that draws black frames all the while takes 0.5 s and more.
const double kMostProcessorSeconds = 0.25;

// User and system time the process has used so far, in seconds; -1 when unreadable.
double processorSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) return -1;
    // The fields after the command name, which may hold blanks, in parentheses: state is
    // the 3rd field of the line, utime the 14th and stime the 15th.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    long ticks = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number >= 14) ticks += std::stol(field);
    }
    return static_cast<double>(ticks) / sysconf(_SC_CLK_TCK);
}

std::string goodShow(const std::string& title) {
    return "Header\ntitle = \"" + title +
           "\"\nEnd\nResources\npic = image data/pic.png\nEnd\n"
           "Objects\nback = layer (pic)\nEnd\n"
           "Script\n@0 enable back\n@1 start\nEnd\n";
}

// The preview plays in a window or not at all: SDL's other video drivers (a terminal's
// text art, with escape codes) are never tried.
TEST(PreviewBrokenStartTest, WithoutDisplayItSaysSoInOneLine) {
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 0, 255, 0)));
    ASSERT_TRUE(show.script(goodShow("no display")));
    const ProcessResult run = runProgram(
        VESK_PREVIEW, {}, show.path(),
        {{"DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(engineLines(run.err),
              std::vector<std::string>{"Unable to open a window: no display (DISPLAY is not set)"});
    EXPECT_EQ((run.out + run.err).find('\x1b'), std::string::npos) << run.out;
}

TEST(PreviewBrokenStartTest, WaitsIdleWithItsClockHeldUntilAShowLoads) {
    ShowFolder show;
    const std::string title = "broken-" + std::to_string(getpid());
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 0, 255, 0)));
    ASSERT_TRUE(show.script("Header\ntitle = \"" + title +
                            "\"\nEnd\nResources\nEnd\nObjects\nEnd\n"
                            "Script\n@0 enable ghost\nEnd\n"));
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning());
    RunningProgram preview(VESK_PREVIEW, {}, show.path(),
                           {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", screen.name().c_str()}});
    PreviewWindow window(screen.name());
    ASSERT_TRUE(window.find("vesk-preview  ", kWait)) << preview.err();
    ASSERT_TRUE(window.waitForTitle(
        [](const std::string& line) {
            return line.find("script error at data/script.txt(9)") != std::string::npos;
        },
        kWait))
        << window.title();

    const double before = processorSeconds(preview.pid());
    usleep(static_cast<useconds_t>(kIdleSeconds * 1e6));
    const double after = processorSeconds(preview.pid());
    ASSERT_GE(before, 0);
    EXPECT_LT(after - before, kMostProcessorSeconds)
        << "processor seconds used in " << kIdleSeconds << " s of waiting";
    EXPECT_EQ(statusTime(window.title()), 0) << window.title();
    EXPECT_NE(window.title().find("  0 fps  "), std::string::npos)
        << "frames drawn with nothing to show: " << window.title();

    // The first good show plays from its start line on.
    ASSERT_TRUE(show.script(goodShow(title)));
    ASSERT_TRUE(window.waitForTitle(
        [&](const std::string& line) { return line.rfind(title + "  ", 0) == 0; }, kWait))
        << window.title();
    const long first = statusTime(window.title());
    EXPECT_GE(first, 1000) << window.title();
    EXPECT_TRUE(window.waitForTitle(
        [&](const std::string& line) { return statusTime(line) >= first + 300; }, kWait))
        << "the show does not play: " << window.title();
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview.wait(kWait), 0) << preview.err();
}

}  // namespace
