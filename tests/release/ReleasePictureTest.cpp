// The desktop releases' picture loader (release/sdl-image, over each release's own SDL)
// against vesk as built here, with the picture table: every kind of picture drawn
// plainly and blended, by vesk-render on the Linux release's libraries, and by vesk.exe
// under Wine. The reference is vesk-render here on Debian's SDL_image, drawing the stated
// pixels of the kinds it reads wrongly.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/WindowEvents.h"
#include "tests/release/UnpackedRelease.h"
#include "tests/support/PictureTable.h"

namespace {

// Both draw with this machine's Mesa: the Linux release's frame is the reference's to the
// byte, but for JPEG, whose decoders (libjpeg-turbo with and without its SIMD code) may
// round apart by a unit or two.
constexpr int kJpegTolerance = 2;
// The Windows release draws through Wine's OpenGL into a window, as the other release
// frame tests allow.
constexpr int kWindowTolerance = 3;
// How long vesk.exe shows the table, ended by Escape once it has been read.
constexpr int kWindowsShowSeconds = 60;

bool isJpeg(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
}

// vesk-render of the table with the stated pictures, offscreen.
bool renderReference(const std::string& folder, RgbPicture& frame, std::string& error) {
    EXPECT_TRUE(writePictureTableShow(folder, TableFiles::Stated));
    const std::string out = folder + "/frame.png";
    const ProcessResult run =
        runProgram(VESK_RENDER, {"--at", std::to_string(kPictureTableMs), "--quick", "--out", out},
                   folder, {{"DISPLAY", nullptr}, {"SDL_AUDIODRIVER", "dummy"}});
    error = run.err;
    return run.status == 0 && readRgbPng(out, frame);
}

int channelDifference(const uint8_t* a, const uint8_t* b) {
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a[c] - b[c]));
    return most;
}

// The pixels of rect that differ by more than tolerance in a channel.
int differentPixels(const RgbPicture& a, const RgbPicture& b, const PixelRect& rect,
                    int tolerance) {
    int different = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const size_t p = (static_cast<size_t>(y) * a.width + x) * 3;
            if (channelDifference(&a.rgb[p], &b.rgb[p]) > tolerance) ++different;
        }
    }
    return different;
}

class ReleasePictureTest : public testing::Test {
protected:
    // Without the release libraries (this machine's archive did not serve their sources)
    // there is no release to test: each case says so instead of failing.
    void SetUp() override {
        std::string error;
        if (releasesUnavailable(error)) GTEST_SKIP() << error;
        ASSERT_TRUE(renderReference(dir.file("stated"), reference, error)) << error;
        ASSERT_EQ(reference.width, 800);
        ASSERT_EQ(reference.height, 600);
    }

    TempDir dir;
    RgbPicture reference;
};

// vesk-render, as built here, with the system's SDL libraries hidden and the Linux
// release's lib/ in their place: it decodes with the release's SDL_image and SDL.
TEST_F(ReleasePictureTest, LinuxReleaseLibrariesReadEveryKindAsVeskDoes) {
    UnpackedRelease release(kColoursShow, System::Linux);
    ASSERT_TRUE(release.isUnpacked());
    const std::string show = dir.file("own");
    ASSERT_TRUE(writePictureTableShow(show));
    const std::string out = show + "/frame.png";
    // The hidden run takes a program alone: this one holds the arguments.
    std::ofstream(show + "/render.sh") << "#!/bin/sh\nexec '" << VESK_RENDER << "' --at "
                                       << kPictureTableMs << " --quick --out '" << out << "'\n";
    ASSERT_EQ(chmod((show + "/render.sh").c_str(), 0755), 0);
    const std::string lib = release.file("lib");
    const ProcessResult run = runHidden(
        "./render.sh", show,
        {{"LD_LIBRARY_PATH", lib.c_str()}, {"DISPLAY", nullptr}, {"SDL_AUDIODRIVER", "dummy"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Unable to load an image"), std::string::npos) << run.err;
    RgbPicture frame;
    ASSERT_TRUE(readRgbPng(out, frame));
    ASSERT_EQ(frame.width, reference.width);
    ASSERT_EQ(frame.height, reference.height);
    for (int i = 0; i < kPictureCount; ++i) {
        const int tolerance = isJpeg(kPictureKinds[i].name) ? kJpegTolerance : 0;
        EXPECT_EQ(differentPixels(frame, reference, plainCell(i), tolerance), 0)
            << kPictureKinds[i].name << " drawn plainly";
        EXPECT_EQ(differentPixels(frame, reference, blendedCell(i), tolerance), 0)
            << kPictureKinds[i].name << " blended";
    }
}

struct Point {
    int x, y;  // from the window's top-left corner
};

// A grid of points inside a cell, four across and three down.
std::vector<Point> cellPoints(const PixelRect& rect) {
    std::vector<Point> points;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 4; ++i) {
            points.push_back({rect.left + (2 * i + 1) * (rect.right - rect.left) / 8,
                              rect.top + (2 * j + 1) * (rect.bottom - rect.top) / 6});
        }
    }
    return points;
}

std::vector<Point> tablePoints() {
    std::vector<Point> points;
    for (int i = 0; i < kPictureCount; ++i) {
        for (const PixelRect& rect : {plainCell(i), blendedCell(i)}) {
            const std::vector<Point> inCell = cellPoints(rect);
            points.insert(points.end(), inCell.begin(), inCell.end());
        }
    }
    return points;
}

bool isBlack(const Rgb& colour) {
    return colour.r < 8 && colour.g < 8 && colour.b < 8;
}

// The colours at the points once the table is up (the first frames are black: the first
// cell's picture is not), read from the screen of a display of the run's own, and the
// run's result; Escape ends the show once they are read.
ProcessResult readWindowsTable(const std::string& folder, const std::vector<Point>& points,
                               std::vector<Rgb>& colours) {
    PrivateDisplay display;
    EXPECT_TRUE(display.isRunning()) << "Xvfb did not start";
    WindowEvents screen(display.name());
    const Point first = cellPoints(plainCell(0))[5];
    return runReleased(
        System::Windows, folder, {{"SDL_AUDIODRIVER", "disk"}, {"DISPLAY", display.name().c_str()}},
        120, [&] {
            Rgb colour;
            bool shown = false;
            for (int tries = 0; tries < 600 && !shown; ++tries) {
                shown = screen.colourAt(kPictureTableTitle, first.x, first.y, colour, 60) &&
                        !isBlack(colour);
                if (!shown) usleep(100000);
            }
            if (!shown) return;
            colours.resize(points.size());
            for (size_t i = 0; i < points.size(); ++i) {
                if (!screen.colourAt(kPictureTableTitle, points[i].x, points[i].y, colours[i])) {
                    colours.clear();
                    break;
                }
            }
            screen.pressKey(kPictureTableTitle, "Escape");
        });
}

// vesk.exe under Wine, with the table in place of its show: its own SDL_image.dll over
// its own SDL.dll.
TEST_F(ReleasePictureTest, WindowsReleaseDrawsEveryKindAsVeskDoes) {
    UnpackedRelease release(kColoursShow, System::Windows);
    ASSERT_TRUE(release.isUnpacked());
    ASSERT_TRUE(writePictureTableShow(release.folder(), TableFiles::Own, kWindowsShowSeconds));
    const std::vector<Point> points = tablePoints();
    std::vector<Rgb> colours;
    const ProcessResult run = readWindowsTable(release.folder(), points, colours);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Unable to load an image"), std::string::npos) << run.err;
    ASSERT_EQ(colours.size(), points.size()) << "the table was not shown";
    const size_t perPicture = points.size() / kPictureCount;
    for (size_t i = 0; i < points.size(); ++i) {
        const uint8_t* p =
            &reference.rgb[(static_cast<size_t>(points[i].y) * reference.width + points[i].x) * 3];
        const Rgb expected{p[0], p[1], p[2]};
        EXPECT_TRUE(near(colours[i], expected, kWindowTolerance))
            << kPictureKinds[i / perPicture].name << " at (" << points[i].x << ", " << points[i].y
            << "): release " << describe(colours[i]) << ", vesk here " << describe(expected);
    }
}

}  // namespace
