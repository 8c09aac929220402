// What the window title says about where the preview is.
#include <gtest/gtest.h>

#include <string>

#include "tools/vesk-preview/StatusLine.h"

namespace {

struct StatusCase {
    const char* name;
    PreviewStatus status;
    const char* line;
};

PreviewStatus playing(const char* title, uint32_t timeMs, int fps) {
    PreviewStatus status;
    status.title = title;
    status.timeMs = timeMs;
    status.framesPerSecond = fps;
    return status;
}

PreviewStatus withTempo(PreviewStatus status, int64_t beat) {
    status.hasTempo = true;
    status.beat = beat;
    return status;
}

PreviewStatus pausedWithLoop(PreviewStatus status, bool start, bool end) {
    status.paused = true;
    status.loopStartSet = start;
    status.loopEndSet = end;
    status.loopStartMs = 80000;
    status.loopEndMs = 88000;
    return status;
}

PreviewStatus scaled(PreviewStatus status, int32_t percent) {
    status.scalePercent = percent;
    return status;
}

PreviewStatus failed(PreviewStatus status, const char* place) {
    status.errorPlace = place;
    return status;
}

class StatusLineTest : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLineTest, SaysWhereThePreviewIs) {
    EXPECT_EQ(statusLine(GetParam().status), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLineTest,
    testing::Values(
        StatusCase{"TitleTimeAndRate", playing("First light", 85500, 30),
                   "First light  01:25.500  30 fps"},
        StatusCase{"NoTitle", playing("", 0, 0), "vesk-preview  00:00.000  0 fps"},
        StatusCase{"BarAndBeat", withTempo(playing("Show", 85500, 30), 51),
                   "Show  #12.3  01:25.500  30 fps"},
        StatusCase{"PausedInALoop", pausedWithLoop(playing("Show", 81000, 60), true, true),
                   "Show  01:21.000  60 fps  paused  loop 01:20.000-01:28.000"},
        StatusCase{"LoopHalfSet", pausedWithLoop(playing("Show", 81000, 60), true, false),
                   "Show  01:21.000  60 fps  paused  loop 01:20.000-?"},
        StatusCase{"ScaledDown", scaled(playing("Wide", 1000, 25), 52),
                   "Wide  00:01.000  25 fps  52%"},
        StatusCase{"ScaledAndPaused",
                   scaled(pausedWithLoop(playing("Wide", 81000, 60), false, false), 1),
                   "Wide  01:21.000  60 fps  1%  paused"},
        StatusCase{"ScriptError", failed(playing("Show", 1000, 25), "data/script.txt(14)"),
                   "Show  00:01.000  25 fps  script error at data/script.txt(14)"},
        StatusCase{"HundredMinutes", playing("Long", 6000000, 1), "Long  100:00.000  1 fps"}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

}  // namespace
