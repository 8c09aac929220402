// vesk.exe started as a double-click starts it: through Wine's start, which gives it no
// console and no standard streams, so that a refused start has only its message box to
// say why; and started from another folder than its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/RecordedSound.h"
#include "tests/release/UnpackedRelease.h"

namespace {

constexpr const char* kBoxTitle = "Vesk Engine";

class WindowsStartTest : public testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (releasesUnavailable(reason)) GTEST_SKIP() << reason;
    }
};

// The environment runReleased gives Wine; prefix must outlive it.
Environment wineEnvironment(const std::string& prefix) {
    return {{"WINEPREFIX", prefix.c_str()},
            {"WINEDEBUG", "-all"},
            {"WINEDLLOVERRIDES", "mscoree,mshtml="},
            {"SDL_AUDIODRIVER", "disk"}};
}

// Windows ends lines with "\r\n".
std::string plainLines(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// What the message box says, read from its window by box-text.exe, which then closes it
// with its OK button. Empty when no box appeared.
std::string readAndCloseBox(const Environment& wine) {
#ifdef VESK_BOX_TEXT
    const ProcessResult read = runProgram(VESK_WINE64, {VESK_BOX_TEXT, kBoxTitle}, "/", wine, 90);
    if (read.status != 0) return "";
    return plainLines(read.out);
#else
    (void)wine;
    return "";
#endif
}

struct RefusedStart {
    const char* name;
    const char* script;  // nullptr: no data/script.txt at all
};

const RefusedStart kRefusedStarts[] = {
    {"NoScript", nullptr},
    {"UnknownEvent",
     "Header\nEnd\nResources\npic = image data/pic.png\nEnd\nObjects\nback = layer (pic)\nEnd\n"
     "Script\n@0 enable back\n@1 wobble back\nEnd\n"},
};

// What a refused start prints and how it ends, on the Linux release and under Wine with
// no console (its message box's text, empty when none appeared).
struct RefusedRun {
    std::vector<std::string> linuxLines;
    int linuxStatus = 0;
    std::string boxText;
    ProcessResult windows;
};

RefusedRun startRefused(const RefusedStart& start) {
    RefusedRun result;
    for (System system : {System::Linux, System::Windows}) {
        UnpackedRelease release(kColoursShow, system);
        EXPECT_TRUE(release.isUnpacked());
        if (!release.isUnpacked()) return result;
        if (start.script == nullptr) {
            EXPECT_EQ(unlink(release.file("data/script.txt").c_str()), 0);
        } else {
            std::ofstream(release.file("data/script.txt"), std::ios::binary) << start.script;
        }
        if (system == System::Linux) {
            const ProcessResult played =
                runReleased(system, release.folder(), {{"SDL_AUDIODRIVER", "disk"}});
            result.linuxLines = engineLines(played.err);
            result.linuxStatus = played.status;
            continue;
        }
        // start /wait ends with the started program's status.
        const std::string prefix = winePrefix();
        const Environment wine = wineEnvironment(prefix);
        result.windows =
            runProgram(VESK_WINE64, {"start", "/wait", "/unix", release.file("vesk.exe")},
                       release.folder(), wine, 120, [&] { result.boxText = readAndCloseBox(wine); });
    }
    return result;
}

// The lines the Linux release prints for the show are the box's, and the process ends
// with the Linux release's status once the box is closed. The cases run one after the
// other in one test: every box has the same title, and the box reader, looking for it in
// the one Wine prefix the tests share, would otherwise find another case's box.
TEST_F(WindowsStartTest, WithoutAConsoleARefusedStartShowsItsLinesInAMessageBoxAndExitsWithIt) {
#ifndef VESK_BOX_TEXT
    GTEST_SKIP() << "box-text.exe needs the MinGW-w64 compiler (x86_64-w64-mingw32-g++)";
#endif
    for (const RefusedStart& start : kRefusedStarts) {
        SCOPED_TRACE(start.name);
        const RefusedRun run = startRefused(start);
        ASSERT_FALSE(run.linuxLines.empty());
        EXPECT_EQ(run.linuxStatus, 1);
        EXPECT_EQ(run.windows.status, run.linuxStatus) << run.windows.err;
        std::string expected;
        for (const std::string& line : run.linuxLines) expected += line + "\n";
        EXPECT_NE(run.boxText.find(expected), std::string::npos)
            << "the box says:\n" << run.boxText << "\nthe Linux release:\n" << expected;
    }
}

// From a folder without a show, vesk.exe plays the show beside it: its soundtrack is
// heard, recorded where the release's files are.
TEST_F(WindowsStartTest, StartedFromAnotherFolderPlaysItsOwnShow) {
    UnpackedRelease release(kSoundtrackShow, System::Windows);
    ASSERT_TRUE(release.isUnpacked());
    TempDir elsewhere;
    const std::string prefix = winePrefix();
    Environment environment = wineEnvironment(prefix);
    environment.push_back({"SDL_DISKAUDIOFILE", "sound.raw"});
    const ProcessResult run = runProgram(VESK_WINE64, {release.file("vesk.exe")}, elsewhere.path(),
                                         environment, 120);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(engineLines(plainLines(run.err)).empty()) << run.err;
    const std::vector<int16_t> left = leftChannel(release.file("sound.raw"));
    ASSERT_GE(left.size(), static_cast<size_t>(kRecordedRate)) << "less than a second heard";
    const SoundWindow middle = measureWindow(left, left.size() / 2, kRecordedRate / 10);
    EXPECT_NEAR(middle.pitchHz, kToneHz, 0.05 * kToneHz);
}

}  // namespace
