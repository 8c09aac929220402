// The real engine binary, run in a temporary show folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"

namespace {

using Lines = std::vector<std::string>;

// SDL's dummy audio driver needs no sound hardware, so the tests run on machines without any.
const char* const kQuietAudio = "dummy";

// A picture layer shown from the start, ending by itself after endTime.
std::string shortShow(const std::string& header, const std::string& endTime) {
    // The header text goes in directly before the title line, so it must be empty or end with a
    // newline. The end time brings its own @: "@0.3" gives the closing event "@0.3 end".
    return "Header\n" + header +
           "title = \"Short\"\n"
           "End\n"
           "Resources\n"
           "pic = image data/pic.png\n"
           "End\n"
           "Objects\n"
           "back = layer (pic)\n"
           "End\n"
           "Script\n"
           "@0 enable back\n" +
           endTime + " end\nEnd\n";
}

// Runs the engine inside the show's folder, which is why scripts and messages use paths such as
// data/script.txt. The quiet audio driver is put ahead of the caller's variables; a null value
// stands for a variable that is not set.
ProcessResult runVesk(const ShowFolder& show,
                      std::vector<std::pair<std::string, const char*>> environment = {}) {
    environment.insert(environment.begin(), {"SDL_AUDIODRIVER", kQuietAudio});
    return runProgram(VESK_ENGINE, {}, show.path(), environment);
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the very start, so the rest of the
    // text is not scanned.
    return text.rfind(prefix, 0) == 0;
}

TEST(VeskBinaryTest, AMissingScriptEndsWithStatusOneBeforeAnyWindow) {
    // The folder already has its data directory but no script in it, so the script file is the one
    // thing missing.
    ShowFolder show;
    // Without a display any attempt at a window would add SDL's own complaint.
    const ProcessResult run = runVesk(show, {{"DISPLAY", nullptr}});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(isBanner(run.out)) << run.out;
    EXPECT_EQ(engineLines(run.err), Lines{"Could not open script file: data/script.txt"});
}

// Runs one broken header per case and compares the engine's complete list of error lines, so an
// extra line fails as surely as a missing one. No pictures are written, since the run must end
// before it needs them.
TEST(VeskBinaryTest, HeaderErrorsEndWithStatusOneBeforeAnyWindow) {
    struct HeaderCase {
        const char* script;
        Lines lines;
    };
    // The faulty line is the second of its script, after Header, hence the (2). The line itself is
    // then quoted behind three blanks, followed by a hint where a likely spelling exists. A script
    // with no Header block has no line to quote and gets a single message.
    const HeaderCase cases[] = {
        {"Header\nTitle = x\nEnd\n",
         {"data/script.txt(2): Undeclared identifier", "   Title = x",
          "   did you mean `title = x`? `Title` is no header key"}},
        {"Header\nbpm = -10\nEnd\n", {"data/script.txt(2): Invalid BPM count", "   bpm = -10"}},
        {"Header\ntitle=x\nEnd\n",
         {"data/script.txt(2): Syntax error", "   title=x",
          "   did you mean `title = x`? blanks are needed around ="}},
        {"Resources\nEnd\n", {"Could not find Header block from data/script.txt"}},
        {"Header\nsize = 0x600\nEnd\n",
         {"data/script.txt(2): Invalid size 0x600: a size is WIDTHxHEIGHT, two whole numbers from "
          "1 to 8192 joined by x, such as 1280x720",
          "   size = 0x600"}},
        {"Header\nsize = 1920\nEnd\n",
         {"data/script.txt(2): Invalid size 1920: a size is WIDTHxHEIGHT, two whole numbers from 1 "
          "to 8192 joined by x, such as 1280x720",
          "   size = 1920"}},
        {"Header\nsize = 99999x99999\nEnd\n",
         {"data/script.txt(2): Invalid size 99999x99999: a size is WIDTHxHEIGHT, two whole numbers "
          "from 1 to 8192 joined by x, such as 1280x720",
          "   size = 99999x99999"}},
        {"Header\nsize = -1x5\nEnd\n",
         {"data/script.txt(2): Invalid size -1x5: a size is WIDTHxHEIGHT, two whole numbers from 1 "
          "to 8192 joined by x, such as 1280x720",
          "   size = -1x5"}},
    };
    for (const HeaderCase& c : cases) {
        ShowFolder show;
        ASSERT_TRUE(show.script(c.script));
        // With DISPLAY unset, an engine that tried for its window before reading the header would
        // report the missing display instead of the expected lines.
        const ProcessResult run = runVesk(show, {{"DISPLAY", nullptr}});
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_TRUE(isBanner(run.out)) << run.out;
        EXPECT_EQ(engineLines(run.err), c.lines) << c.script;
    }
}

TEST(VeskBinaryTest, SdlAndWindowFailuresEndWithStatusOne) {
    struct SdlCase {
        const char* videoDriver;
        const char* linePrefix;  // followed by SDL's own error text, which differs between
                                 // SDL 1.2 and SDL 1.2 over SDL2
    };
    // SDL's own drivers stand in for machines without video or without OpenGL.
    const SdlCase cases[] = {
        {"no-such-driver", "Unable to init SDL: "},
        {"dummy", "Unable to set 800x600x24 video: "},
    };
    // Picture and script are valid in each round, so the chosen video driver is what makes the run
    // fail. The script names no size, which is why the expected message speaks of 800x600.
    for (const SdlCase& c : cases) {
        ShowFolder show;
        ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 255, 0, 0)));
        ASSERT_TRUE(show.script(shortShow("", "@0.3")));
        const ProcessResult run = runVesk(show, {{"SDL_VIDEODRIVER", c.videoDriver}});
        EXPECT_EQ(run.status, 1) << c.videoDriver;
        EXPECT_TRUE(isBanner(run.out)) << run.out;
        const Lines lines = engineLines(run.err);
        // Stops the test here on a wrong count, because lines[0] must exist for the checks below.
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_TRUE(startsWith(lines[0], c.linePrefix)) << lines[0];
        // Something must follow the prefix: SDL's reason has to reach the user, though its wording
        // is left open.
        EXPECT_GT(lines[0].size(), std::string(c.linePrefix).size()) << lines[0];
    }
}

// Without a display SDL 1.2 would try its other video drivers, down to a terminal's
// text art that writes escape codes and has no OpenGL: vesk says in one line that it
// needs a display instead. An X server that cannot be reached is SDL's own refusal.
TEST(VeskBinaryTest, WithoutDisplayItSaysSoInOneLineAndEndsWithStatusOne) {
    struct DisplayCase {
        const char* display;  // nullptr: not set
        const char* linePrefix;
    };
    // An empty DISPLAY must be treated like one that is not set. The last case names a display
    // number where no server is expected to listen, so the engine passes its own check and SDL's
    // initialisation fails.
    const DisplayCase cases[] = {
        {nullptr, "Unable to open a window: no display (DISPLAY is not set)"},
        {"", "Unable to open a window: no display (DISPLAY is not set)"},
        {":4093", "Unable to init SDL: "},
    };
    for (const DisplayCase& c : cases) {
        // The null case needs its own text, since a null pointer cannot be appended to a string.
        SCOPED_TRACE(c.display == nullptr ? "no DISPLAY" : std::string("DISPLAY=") + c.display);
        ShowFolder show;
        ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 255, 0, 0)));
        ASSERT_TRUE(show.script(shortShow("", "@0.3")));
        // SDL_VIDEODRIVER is cleared as well, so that a driver chosen in the environment of the
        // test run cannot decide the outcome in place of DISPLAY.
        const ProcessResult run =
            runVesk(show, {{"DISPLAY", c.display}, {"SDL_VIDEODRIVER", nullptr}});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(isBanner(run.out)) << run.out;
        const Lines lines = engineLines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_TRUE(startsWith(lines[0], c.linePrefix)) << lines[0];
        // Looks for the escape byte in both streams, since terminal control codes could turn up in
        // either.
        EXPECT_EQ((run.out + run.err).find('\x1b'), std::string::npos) << run.out;
    }
}

// Leaves the video settings alone, so unlike the failure tests above it needs a display where a
// window with OpenGL can really open. The script's end event at 0.3 s is what finishes the run.
TEST(VeskBinaryTest, AShortShowWithoutMusicEndsByItselfWithStatusZero) {
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 255, 0, 0)));
    ASSERT_TRUE(show.script(shortShow("", "@0.3")));
    const ProcessResult run = runVesk(show);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(isBanner(run.out)) << run.out;
    // No music line: no device is opened, and playing nothing is refused.
    const Lines lines = engineLines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_TRUE(startsWith(lines[0], "Unable to play music: ")) << lines[0];
}

TEST(VeskBinaryTest, AMissingMusicFileGivesTheLoadAndThePlayLine) {
    // The header names a sound file that is never written. Music that cannot be loaded does not
    // stop the show: the engine reports the load, then the attempt to play, and still ends with
    // status 0.
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 255, 0, 0)));
    ASSERT_TRUE(show.script(shortShow("music = data/none.ogg\n", "@0.2")));
    const ProcessResult run = runVesk(show);
    EXPECT_EQ(run.status, 0);
    const Lines lines = engineLines(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_TRUE(startsWith(lines[0], "Unable to load music: ")) << lines[0];
    EXPECT_TRUE(startsWith(lines[1], "Unable to play music: ")) << lines[1];
}

TEST(VeskBinaryTest, AFailingStepAfterTheWindowOpenedEndsWithStatusOne) {
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 255, 0, 0)));
    std::string broken = shortShow("", "@0.2");
    // The 14 characters replaced are exactly "@0 enable back". The new event names an object that
    // the Objects block does not declare, while the header stays valid, so the run gets past the
    // header checks before it fails.
    broken.replace(broken.find("@0 enable back"), 14, "@0 enable ghost");
    ASSERT_TRUE(show.script(broken));
    const ProcessResult run = runVesk(show);
    EXPECT_EQ(run.status, 1);
    const Lines lines = engineLines(run.err);
    ASSERT_FALSE(lines.empty());
    // Compares just the first line, leaving open whether more messages follow the one that names
    // the cause.
    EXPECT_EQ(lines[0], "Undeclared object: ghost");
}

}  // namespace
