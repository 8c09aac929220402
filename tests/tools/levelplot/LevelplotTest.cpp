// levelplot run on a show it can plot, read back as a writer reads the plot: the four
// lanes at their documented places, the bass high on the kicks and low between them, and
// a line at every bar of the tempo within the show, brighter every fourth bar.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/TestSound.h"

namespace {

// The plot's layout, as docs/script-language.md gives it.
const int kWidth = 1200;
const int kHeight = 286;
const int kFirstColumn = 56;  // the show's start; its end is the last column
const int kLaneTop = 6;
const int kLaneHeight = 64;
const int kLaneStep = 70;
enum Lane { kBass = 0, kMid, kTreble, kLevel };

// 100 beats a minute, 4 to the bar: a bar every 2.4 s, from 0. The show runs from 1.2 s
// to 10 s, so bars 1 to 4 fall in it and bar 4 is the strong one.
const double kBarMs = 2400.0;
const double kStartMs = 1200.0;
const double kEndMs = 10000.0;
// A kick every second from 1.5 s, silence before.
const double kFirstKickMs = 1500.0;
const double kKickIntervalMs = 1000.0;

void writeKickShow(const ShowFolder& show) {
    TestSound sound(kEndMs / 1000.0);
    sound.addKicks(kFirstKickMs / 1000.0, kKickIntervalMs / 1000.0);
    ASSERT_TRUE(sound.writeOgg(show.file("data/kicks.ogg")));
    ASSERT_TRUE(show.script("Header\nmusic = data/kicks.ogg\nbpm = 100\nEnd\n"
                            "Resources\nEnd\nObjects\nEnd\nScript\n@1.2 start\n@10 end\nEnd\n"));
}

int columnAt(double timeMs) {
    const double share = (timeMs - kStartMs) / (kEndMs - kStartMs);
    return kFirstColumn + static_cast<int>(std::lround(share * (kWidth - 1 - kFirstColumn)));
}

const uint8_t* pixel(const RgbPicture& plot, int x, int y) {
    return &plot.rgb[(static_cast<size_t>(y) * plot.width + x) * 3];
}

// How high the trace stands in a lane's column, 0 to kLaneHeight: the bright pixels up
// from the lane's bottom (every trace's red is bright; background and lines are dark).
int traceHeight(const RgbPicture& plot, Lane lane, int x) {
    const int bottom = kLaneTop + lane * kLaneStep + kLaneHeight - 1;
    int height = 0;
    while (height < kLaneHeight && pixel(plot, x, bottom - height)[0] > 200) ++height;
    return height;
}

// The highest trace over the columns of a stretch of show time.
int highestTrace(const RgbPicture& plot, Lane lane, double fromMs, double toMs) {
    int highest = 0;
    for (int x = columnAt(fromMs); x <= columnAt(toMs); ++x) {
        highest = std::max(highest, traceHeight(plot, lane, x));
    }
    return highest;
}

// A grey line's shade in the margin above the lanes, 0 where there is none.
int lineShade(const RgbPicture& plot, int x) {
    const uint8_t* p = pixel(plot, x, kLaneTop / 2);
    const bool grey = p[0] == p[1] && p[1] == p[2] && p[0] > 40;
    return grey ? p[0] : 0;
}

class LevelplotTest : public testing::Test {
protected:
    void SetUp() override {
        writeKickShow(show);
        const ProcessResult run = runProgram(LEVELPLOT, {"levels.png"}, show.path(),
                                             {{"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_TRUE(readRgbPng(show.file("levels.png"), plot)) << "no PNG written";
        ASSERT_EQ(plot.width, kWidth);
        ASSERT_EQ(plot.height, kHeight);
    }

    ShowFolder show;
    RgbPicture plot;
};

TEST_F(LevelplotTest, TheBassAndTheLevelStandHighOnTheKicksAndLowBetweenThem) {
    for (double kick = kFirstKickMs; kick < kEndMs; kick += kKickIntervalMs) {
        SCOPED_TRACE(kick);
        for (Lane lane : {kBass, kLevel}) {
            EXPECT_GE(highestTrace(plot, lane, kick, kick + 60), kLaneHeight * 9 / 10) << lane;
            EXPECT_LE(highestTrace(plot, lane, kick + 600, kick + 950), kLaneHeight / 10)
                << lane;
        }
    }
    // Before the first kick the show is silent.
    EXPECT_EQ(highestTrace(plot, kBass, kStartMs, kFirstKickMs - 30), 0);
}

TEST_F(LevelplotTest, ALineStandsAtEveryBarOfTheTempoBrighterEveryFourthBar) {
    std::vector<int> expected;
    for (int bar = 1; bar <= 4; ++bar) expected.push_back(columnAt(bar * kBarMs));
    std::vector<int> found;
    for (int x = 0; x < kWidth; ++x) {
        if (lineShade(plot, x) > 0) found.push_back(x);
    }
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(found[i], expected[i], 1) << "bar " << i + 1;
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(lineShade(plot, found[3]), lineShade(plot, found[i]) + 20) << "bar " << i + 1;
    }
}

}  // namespace
