// vesk-preview --check reads a show the way vesk does, without a display: the same
// lines and the same verdict, and for a show vesk would play a summary line on stdout.
// The warnings have their own table (PreviewCheckWarningTest.cpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/check/CheckedShow.h"

namespace {

const char* const kPictures = "Resources\nwhite = image data/white.png\nEnd\n";

void writeShow(const ShowFolder& show, const std::string& script) {
    writeCheckedShow(show, script);
}

ProcessResult check(const ShowFolder& show) {
    return runCheck(show.path());
}

ProcessResult play(const ShowFolder& show) {
    return runProgram(VESK_ENGINE, {}, show.path(),
                      {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}});
}

struct VerdictCase {
    const char* name;
    std::string script;  // empty: no script file at all
    int status;          // what vesk ends with, and so --check
};

class PreviewCheckVerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(PreviewCheckVerdictTest, PrintsWhatVeskPrintsAndItsVerdict) {
    const VerdictCase& c = GetParam();
    ShowFolder show;
    writeShow(show, c.script);
    const ProcessResult engine = play(show);
    const ProcessResult checked = check(show);
    EXPECT_EQ(engine.status, c.status) << engine.err;
    EXPECT_EQ(checked.status, c.status) << checked.err;
    std::vector<std::string> lines;
    for (const std::string& line : engineLines(checked.err)) {
        if (line.rfind("warning: ", 0) != 0) lines.push_back(line);
    }
    // vesk tries to play music it never opened a device for; --check opens none for a show
    // without a music line and so has nothing to say of it.
    const bool namesMusic = c.script.find("music = ") != std::string::npos;
    std::vector<std::string> engineSaid;
    for (const std::string& line : engineLines(engine.err)) {
        if (namesMusic || line.rfind("Unable to play music: ", 0) != 0) engineSaid.push_back(line);
    }
    EXPECT_EQ(lines, engineSaid);
    // One summary line for a show vesk plays, nothing for one it refuses.
    if (c.status == 0) {
        EXPECT_EQ(checked.out.rfind("show: ", 0), 0u) << checked.out;
        EXPECT_EQ(checked.out.find('\n'), checked.out.size() - 1) << checked.out;
    } else {
        EXPECT_EQ(checked.out, "");
    }
}

std::string withScript(const std::string& objects, const std::string& events,
                       const std::string& header = "title = check\n") {
    return "Header\n" + header + "End\n" + kPictures + "Objects\n" + objects + "End\nScript\n" +
           events + "@0.1 end\nEnd\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewCheckVerdictTest,
    testing::Values(
        VerdictCase{"GoodShow", withScript("back = layer (white)\n", "@0 enable back\n"), 0},
        VerdictCase{"NoScript", "", 1},
        VerdictCase{"UnknownHeaderKey", withScript("", "", "colour = red\n"), 1},
        VerdictCase{"NoObjectsBlock", "Header\nEnd\nResources\nEnd\nScript\n@0.1 end\nEnd\n", 1},
        VerdictCase{"SyntaxError", withScript("back = layer (white)\n", "@0 enable\n"), 1},
        VerdictCase{"UndeclaredObject", withScript("", "@0 ghost.r = 1\n"), 1},
        VerdictCase{"MissingSubScript", withScript("", "@0 run (fade)\n"), 1},
        VerdictCase{"MissingPicture",
                    "Header\nEnd\nResources\ngone = image data/gone.png\nEnd\n"
                    "Objects\nback = layer (gone)\nEnd\nScript\n@0 enable back\n@0.1 end\nEnd\n",
                    0},
        VerdictCase{"MissingModel", withScript("ship = 3ds (data/ship.3ds)\n", "@0 ship.r = 1\n"),
                    1},
        VerdictCase{
            "MissingMusic",
            withScript("back = layer (white)\n", "@0 enable back\n", "music = data/none.ogg\n"),
            0}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

struct SummaryCase {
    const char* name;
    std::string script;
    const char* summary;  // the whole of stdout, less its line end
};

class PreviewCheckSummaryTest : public testing::TestWithParam<SummaryCase> {};

TEST_P(PreviewCheckSummaryTest, EndsAPlayableShowWithOneLine) {
    const SummaryCase& c = GetParam();
    ShowFolder show;
    writeShow(show, c.script);
    const ProcessResult checked = check(show);
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out, std::string(c.summary) + "\n") << checked.err;
}

std::string summaryScript(const std::string& header, const std::string& events) {
    return "Header\n" + header +
           "End\nResources\nwhite = image data/white.png\n"
           "spare = image data/white.png\ntrail = buffer 64\nEnd\n"
           "Objects\nback = layer (white spare)\ncam = camera ()\nEnd\nScript\n"
           "@0 enable (back cam)\n" +
           events + "End\n";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewCheckSummaryTest,
    testing::Values(
        // The start and end as bars and beats at 120 beats a minute, a soundtrack of two
        // seconds, two pictures (a buffer is none), two objects, and five events: the
        // enables of back and cam, a ramp, the start and the end.
        SummaryCase{"MusicTempoStartAndEnd",
                    summaryScript("music = data/music.ogg\nbpm = 120\n",
                                  "@0 back.r = 0 to 1 in #0.1\n#0.1.5 start\n#1.0 end\n"),
                    "show: 0.750 s (#0.1.5) to 2.000 s (#1.0), soundtrack 2.0 s, 2 pictures, "
                    "2 objects, 5 events"},
        // Without a tempo, bars and beats count at 60: a bar is four seconds. A reset is
        // one event per object, a sub-script's events count at every call.
        SummaryCase{"NoMusicDefaultTempo",
                    summaryScript("",
                                  "@0 reset (back cam)\n@1 run (pulse)\n@2 run (pulse)\n"
                                  "@6.5 end\nEnd\nSub:pulse\n@0 back.g = 1 to 0 in @0.5\n"),
                    "show: 0.000 s (#0.0) to 6.500 s (#1.2.5), no soundtrack, 2 pictures, "
                    "2 objects, 7 events"},
        // At 130 beats a minute bar 1 is 1846.15 ms, kept as 1846 ms: still bar 1, not
        // the last thousandths of bar 0's fourth beat.
        SummaryCase{"BarsAndBeatsAtAnUnevenTempo", summaryScript("bpm = 130\n", "#1.0 end\n"),
                    "show: 0.000 s (#0.0) to 1.846 s (#1.0), no soundtrack, 2 pictures, "
                    "2 objects, 3 events"},
        SummaryCase{"NoEnd", summaryScript("", ""),
                    "show: 0.000 s (#0.0) to no end, no soundtrack, 2 pictures, 2 objects, "
                    "2 events"},
        SummaryCase{"MusicThatDoesNotOpen", summaryScript("music = data/none.ogg\n", "@1 end\n"),
                    "show: 0.000 s (#0.0) to 1.000 s (#0.1), soundtrack not readable, "
                    "2 pictures, 2 objects, 3 events"}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

// The show this repository ships: it checks without a warning, and its summary tells its
// 36 bars at 120 beats a minute and its soundtrack. Checked on the display, where its
// shader is compiled too.
TEST(PreviewCheckBundledShowTest, ChecksWithoutWarningAndSummarises) {
    const ProcessResult checked = runProgram(VESK_PREVIEW, {"--check"}, VESK_SOURCE_DIR, {});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(warningLines(checked.err), std::vector<std::string>()) << checked.err;
    const std::string expected = "show: 0.000 s (#0.0) to 72.000 s (#36.0), soundtrack 75.0 s, ";
    EXPECT_EQ(checked.out.substr(0, expected.size()), expected) << checked.out;
    EXPECT_EQ(checked.out.find('\n'), checked.out.size() - 1) << checked.out;
}

}  // namespace
