// The releases of the test shows, unpacked into temporary folders and run where they
// will run: vesk.exe under Wine on the test display, the Linux vesk through its start
// script (or alone) in a mount namespace where the system's SDL libraries are empty files
// and the release cache an empty folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/RecordedSound.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/WindowEvents.h"
#include "tests/release/UnpackedRelease.h"

namespace {

const char* const kRecording = "sound.raw";

// Disk audio into the release's own folder: a relative name reads the same under Wine.
Environment recordedSound() {
    return {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", kRecording}};
}

// Without the release libraries (this machine's archive did not serve their sources)
// there is no release to test; every case says so instead of failing.
class ReleasesMade : public testing::Environment {
public:
    void SetUp() override {
        std::string reason;
        if (releasesUnavailable(reason)) GTEST_SKIP() << reason;
    }
};
testing::Environment* const kReleasesMade = testing::AddGlobalTestEnvironment(new ReleasesMade);

class PlayedReleaseTest : public testing::TestWithParam<System> {};

TEST_P(PlayedReleaseTest, PlaysToItsEndWithItsSoundtrack) {
    UnpackedRelease release(kSoundtrackShow, GetParam());
    ASSERT_TRUE(release.isUnpacked());
    const ProcessResult run = runReleased(GetParam(), release.folder(), recordedSound());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(isBanner(run.out)) << run.out;
    EXPECT_TRUE(engineLines(run.err).empty()) << run.err;
    const std::vector<int16_t> left = leftChannel(release.file(kRecording));
    ASSERT_GE(left.size(), static_cast<size_t>(kRecordedRate)) << "less than a second heard";
    const SoundWindow middle = measureWindow(left, left.size() / 2, kRecordedRate / 10);
    EXPECT_GT(middle.peak, 1000);
    EXPECT_NEAR(middle.pitchHz, kToneHz, 0.05 * kToneHz);
}

// Started as ./vesk in its folder, with no start.sh to point at lib/ and with the build
// machine's release cache out of reach, the Linux release plays on its own libraries.
TEST(LinuxVeskAloneTest, FindsItsLibrariesBesideIt) {
    UnpackedRelease release(kSoundtrackShow, System::Linux);
    ASSERT_TRUE(release.isUnpacked());
    const ProcessResult run =
        runHidden("./vesk", release.folder(), {{"SDL_AUDIODRIVER", "disk"},
                                               {"SDL_DISKAUDIOFILE", kRecording},
                                               {"LD_LIBRARY_PATH", nullptr}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(isBanner(run.out)) << run.out;
    EXPECT_TRUE(engineLines(run.err).empty()) << run.err;
}

struct BrokenShow {
    const char* name;
    const char* script;  // nullptr: no data/script.txt at all
};

class BrokenReleaseTest : public testing::TestWithParam<BrokenShow> {};

// A release whose script was broken after it was made: the Windows build prints what the
// Linux build prints, line for line, on stderr, and ends with status 1.
TEST_P(BrokenReleaseTest, PrintsTheLinuxDiagnosticsAndEndsWithStatus1) {
    std::vector<std::string> lines[2];
    int index = 0;
    for (System system : {System::Linux, System::Windows}) {
        UnpackedRelease release(kColoursShow, system);
        ASSERT_TRUE(release.isUnpacked());
        if (GetParam().script == nullptr) {
            ASSERT_EQ(unlink(release.file("data/script.txt").c_str()), 0);
        } else {
            std::ofstream(release.file("data/script.txt"), std::ios::binary) << GetParam().script;
        }
        const ProcessResult run =
            runReleased(system, release.folder(), {{"SDL_AUDIODRIVER", "disk"}});
        EXPECT_EQ(run.status, 1) << run.err;
        lines[index++] = engineLines(run.err);
    }
    EXPECT_FALSE(lines[0].empty());
    EXPECT_EQ(lines[1], lines[0]);
}

const BrokenShow kBrokenShows[] = {
    {"NoScript", nullptr},
    {"UnknownEvent",
     "Header\nEnd\nResources\npic = image data/pic.png\nEnd\nObjects\nback = layer (pic)\nEnd\n"
     "Script\n@0 enable back\n@1 wobble back\nEnd\n"},
};

struct Point {
    int x, y;  // from the window's top-left corner
};

// Points well inside each half of the 800 x 600 window.
const std::vector<Point> kPoints = {{200, 300}, {600, 300}};

bool isBlack(const Rgb& colour) {
    return colour.r < 8 && colour.g < 8 && colour.b < 8;
}

// Runs a program in an unpacked release's folder on an X display, with meanwhile running
// beside it.
using Runner = std::function<ProcessResult(const std::string& folder, const std::string& display,
                                           const std::function<void()>& meanwhile)>;

Runner released(System system) {
    return [system](const std::string& folder, const std::string& display,
                    const std::function<void()>& meanwhile) {
        return runReleased(system, folder,
                           {{"SDL_AUDIODRIVER", "disk"}, {"DISPLAY", display.c_str()}}, 120,
                           meanwhile);
    };
}

// The colours at the points once the show's picture is up (the first frames are black),
// read from the screen while the program runs in the show's release for that system.
std::vector<Rgb> coloursShown(System system, const Runner& run, const char* show = kColoursShow,
                              const char* title = kColoursTitle,
                              const std::vector<Point>& points = kPoints) {
    UnpackedRelease release(show, system);
    std::vector<Rgb> colours(points.size());
    if (!release.isUnpacked()) return {};
    // The colours are read from the screen, where on a shared display another test's
    // window may lie over this one's: the display is this call's own.
    PrivateDisplay display;
    EXPECT_TRUE(display.isRunning()) << "Xvfb did not start";
    WindowEvents screen(display.name());
    bool shown = false;
    const ProcessResult result = run(release.folder(), display.name(), [&] {
        for (int tries = 0; tries < 600 && !shown; ++tries) {
            shown = true;
            for (size_t i = 0; i < points.size(); ++i) {
                shown = screen.colourAt(title, points[i].x, points[i].y, colours[i], 60) &&
                        !isBlack(colours[i]) && shown;
            }
            if (!shown) usleep(100000);
        }
    });
    EXPECT_EQ(result.status, 0) << result.err;
    return shown ? colours : std::vector<Rgb>{};
}

// The reference is the engine as built here, on the system's SDL_image; both releases
// carry their own picture loader and SDL.
TEST(ReleaseFrameTest, BothReleasesDrawTheColoursTheLinuxBuildDraws) {
    const std::vector<Rgb> built = coloursShown(
        System::Linux, [](const std::string& folder, const std::string& display,
                          const std::function<void()>& meanwhile) {
            return runProgram(VESK_ENGINE, {}, folder,
                              {{"SDL_AUDIODRIVER", "disk"}, {"DISPLAY", display.c_str()}}, 120,
                              meanwhile);
        });
    ASSERT_EQ(built.size(), 2u) << "the Linux build showed no layer";
    EXPECT_FALSE(near(built[0], built[1], 20)) << "both halves " << describe(built[0]);
    for (System system : {System::Linux, System::Windows}) {
        const std::vector<Rgb> shown = coloursShown(system, released(system));
        ASSERT_EQ(shown.size(), 2u)
            << systemName(testing::TestParamInfo<System>(system, 0)) << " release showed no layer";
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(near(shown[i], built[i], 2))
                << "at (" << kPoints[i].x << ", " << kPoints[i].y << "): release "
                << describe(shown[i]) << ", the Linux build " << describe(built[i]);
        }
    }
}

// A still frame of a test show and points of it where both releases must show what
// vesk-render draws.
struct RenderedFrame {
    const char* name;
    const char* show;
    const char* title;
    std::vector<Point> points;
};

// A shader reading a buffer, its place and a uniform, Windows' through Wine's OpenGL 2.0:
// the corners test the place, the middle of each half the buffer read through iChannel0.
// Text in the show's font: inside strokes and counters, and edge pixels whose coverage
// the font rasteriser worked out, on either side of the halves' border.
// The picture's brightness following the soundtrack's bass: both halves, each release's
// own decoding and analysis of the soundtrack against the native build's.
const RenderedFrame kRenderedFrames[] = {
    {"Shaders", kShadersShow, kShadersTitle,
     {{40, 40}, {760, 40}, {40, 560}, {760, 560}, {200, 300}, {600, 300}}},
    {"Text", kTextShow, kTextTitle,
     {{210, 150}, {493, 250}, {336, 420}, {230, 250}, {520, 420}, {220, 150}, {309, 150},
      {503, 150}, {214, 420}}},
    {"Music", kMusicShow, kMusicTitle, kPoints},
};

class RenderedFrameTest : public testing::TestWithParam<RenderedFrame> {};

TEST_P(RenderedFrameTest, BothReleasesDrawWhatVeskRenderDraws) {
    const RenderedFrame& frame = GetParam();
    const std::string show = madeShowsFolder() + "/" + frame.show;
    TempDir out;
    const std::string file = out.file("frame.png");
    const ProcessResult render = runProgram(VESK_RENDER, {"--at", "@4", "--out", file}, show,
                                            {{"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(render.status, 0) << render.err;
    RgbPicture rendered;
    ASSERT_TRUE(readRgbPng(file, rendered));
    for (System system : {System::Linux, System::Windows}) {
        const std::vector<Rgb> shown =
            coloursShown(system, released(system), frame.show, frame.title, frame.points);
        ASSERT_EQ(shown.size(), frame.points.size())
            << systemName(testing::TestParamInfo<System>(system, 0)) << " release showed nothing";
        for (size_t i = 0; i < frame.points.size(); ++i) {
            const Point& point = frame.points[i];
            const uint8_t* p =
                &rendered.rgb[(static_cast<size_t>(point.y) * rendered.width + point.x) * 3];
            const Rgb expected{p[0], p[1], p[2]};
            EXPECT_TRUE(near(shown[i], expected, 3))
                << systemName(testing::TestParamInfo<System>(system, 0)) << " at (" << point.x
                << ", " << point.y << "): release " << describe(shown[i]) << ", vesk-render "
                << describe(expected);
        }
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothSystems, PlayedReleaseTest,
                         testing::Values(System::Windows, System::Linux),
                         systemName<testing::TestParamInfo<System>>);
INSTANTIATE_TEST_SUITE_P(Shows, RenderedFrameTest, testing::ValuesIn(kRenderedFrames),
                         [](const testing::TestParamInfo<RenderedFrame>& info) {
                             return std::string(info.param.name);
                         });
INSTANTIATE_TEST_SUITE_P(Scripts, BrokenReleaseTest, testing::ValuesIn(kBrokenShows),
                         [](const testing::TestParamInfo<BrokenShow>& info) {
                             return std::string(info.param.name);
                         });
