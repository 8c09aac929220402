// What the window title says about where the preview is.
#include <gtest/gtest.h>

#include <string>

#include "tools/vesk-preview/StatusLine.h"

namespace {

// Checks the exact text statusLine makes of a PreviewStatus, and the UTF-8 that utf8Text makes of
// raw title bytes. Each table row builds its status by nesting helpers: playing sets title, time
// and rate, and the others take a status by value and return it with more fields set, so they
// combine freely.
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

// Beat 51 is expected as "#12.3": 51 = 12 * 4 + 3, four beats to a bar with bars and beats counted
// from zero.
PreviewStatus withTempo(PreviewStatus status, int64_t beat) {
    status.hasTempo = true;
    status.beat = beat;
    return status;
}

// Both loop times are filled in whatever the flags say, so the rows show that the flags decide:
// with end false the line must read "01:20.000-?" although loopEndMs is 88000, and with both false
// no loop appears.
PreviewStatus pausedWithLoop(PreviewStatus status, bool start, bool end) {
    status.paused = true;
    status.loopStartSet = start;
    status.loopEndSet = end;
    status.loopStartMs = 80000;
    status.loopEndMs = 88000;
    return status;
}

// The percentage is expected between the rate and "paused"; rows that don't set it expect none.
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

// The name of each row becomes part of the test's name, so it must be unique and free of spaces
// and punctuation.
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

// Window titles are UTF-8: a script title in UTF-8 passes as it is, and one saved as
// Latin-1 has each of its letters turned into UTF-8 rather than handed on as bytes that
// stop the window manager's title from following.
TEST(StatusLineTitleTest, TitlesReachTheWindowAsUtf8) {
    // In the malformed rows each byte is taken as a Latin-1 letter of its own: 0xFC becomes 0xC0 |
    // (0xFC >> 6) = 0xC3, then 0x80 | (0xFC & 0x3F) = 0xBC. The literals are split before "e"
    // because a hex escape would take that letter as another digit.
    const struct {
        const char* text;
        const char* utf8;
    } cases[] = {
        {"Plain ASCII", "Plain ASCII"},
        {"Gr\xC3\xBC\xC3\x9F" "e \xCE\xA9mega \xE6\x97\xA5 \xF0\x9F\x8E\xB5",
         "Gr\xC3\xBC\xC3\x9F" "e \xCE\xA9mega \xE6\x97\xA5 \xF0\x9F\x8E\xB5"},
        {"Gr\xFC\xDF" "e", "Gr\xC3\xBC\xC3\x9F" "e"},              // Latin-1
        {"\xC3", "\xC3\x83"},                                        // cut short at the end
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                            // overlong slash
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},                // a surrogate
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},    // past U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(utf8Text(c.text), c.utf8) << c.text;
}
