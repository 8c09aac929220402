// Stepping by beats and bars lands on the times the script's own notation gives.
#include <gtest/gtest.h>

#include <string>

#include "script/TimeConverter.h"
#include "tools/vesk-preview/BeatGrid.h"

namespace {

// Checks beat and bar stepping in two ways: a table of single steps with expected times in
// milliseconds, and a long walk from 0 compared with TimeConverter's reading of "#" times.
struct StepCase {
    const char* name;
    float tempo;
    uint32_t from;
    // Steps are strict but stay in range: at 0 the previous point is 0, and a next point past
    // UINT32_MAX is given as UINT32_MAX.
    uint32_t nextBeat, previousBeat, nextBar, previousBar;
};

class BeatGridStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(BeatGridStepTest, StepsToTheNeighbouringGridPoints) {
    const StepCase& c = GetParam();
    // Four beats to the bar, so at tempo 120 beats fall every 500 ms and bars every 2000 ms.
    const BeatGrid grid(c.tempo, 4);
    EXPECT_EQ(grid.nextBeat(c.from), c.nextBeat);
    EXPECT_EQ(grid.previousBeat(c.from), c.previousBeat);
    EXPECT_EQ(grid.nextBar(c.from), c.nextBar);
    EXPECT_EQ(grid.previousBar(c.from), c.previousBar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeatGridStepTest,
    testing::Values(
        // On a beat a step moves exactly one beat; between beats it reaches the next one.
        StepCase{"OnABeat", 120.0f, 1000, 1500, 500, 2000, 0},
        StepCase{"BetweenBeats", 120.0f, 1200, 1500, 1000, 2000, 0},
        StepCase{"AtZeroNothingIsEarlier", 120.0f, 0, 500, 0, 2000, 0},
        StepCase{"OnABar", 120.0f, 4000, 4500, 3500, 6000, 2000},
        StepCase{"JustAfterABar", 120.0f, 4001, 4500, 4000, 6000, 4000},
        StepCase{"NoTempoLineMeansSeconds", 60.0f, 2500, 3000, 2000, 4000, 0},
        StepCase{"TempoZeroStepsBySeconds", 0.0f, 2500, 3000, 2000, 4000, 0},
        // 60000 / 130 is not whole: every point is truncated as "#" times are.
        StepCase{"UnevenTempo", 130.0f, 461, 923, 0, 1846, 0},
        StepCase{"NearTheLastShowTime", 120.0f, UINT32_MAX - 10, UINT32_MAX, 4294967000u,
                 UINT32_MAX, 4294966000u}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(BeatGridTest, EveryBeatIsWhereTheScriptNotationPutsIt) {
    for (const float tempo : {60.0f, 120.0f, 130.0f, 137.5f, 174.0f}) {
        TimeConverter times;
        times.tempo = tempo;
        const BeatGrid grid(tempo, 4);
        uint32_t at = 0;
        for (int beat = 1; beat <= 600; ++beat) {
            // Each truncated result is the next start, so rounding must not add up: at tempo 130
            // the second beat is 923 (from 923.08), not 461 + 461 = 922.
            at = grid.nextBeat(at);
            // The bar stays 0 while the beat runs on to 600, well past the bar's four.
            const std::string token = "#0." + std::to_string(beat);
            ASSERT_EQ(at, times.toMilliseconds(token)) << "tempo " << tempo << " " << token;
            ASSERT_EQ(grid.beatAt(at), beat);
            // A beat's number begins exactly at its truncated time; one millisecond earlier still
            // belongs to the beat before.
            ASSERT_EQ(grid.beatAt(at - 1), beat - 1);
        }
    }
}

}  // namespace
