// Lines that make a parameter follow a level of the soundtrack: the host calls they make,
// in sub-scripts and repeats too, and the lines they print.
#include <gtest/gtest.h>

#include "tests/script/ScriptRun.h"

namespace {

using Lines = std::vector<std::string>;

// One script with the full outcome it must have. Calls and printed lines are compared as whole
// lists, so an extra, lost or reordered entry fails the case.
struct LevelCase {
    const char* name;
    const char* script;  // "Script" is line 1
    bool result;
    // Times are in milliseconds from the start of the show. A sub-script's times are moved by its
    // call: `@10 run` with `@1 ... until @3` inside gives 11000 and 13000.
    Lines calls;
    // A diagnostic comes first, then the offending source line after three spaces. When the host
    // refuses a call, its own line is printed before both.
    Lines errors;
};

// Tempo 60: #0.1 is 1000 ms, #1.0 is 4000 ms.
const LevelCase kCases[] = {
    {"FollowsUntilATime",
     "Script\n@8 ring.zoom = 100 to 140 by bass until @40\nEnd\n",
     true,
     {"followLevel(ring, zoom, 8000, 40000, 100, 140, bass)"},
     {}},
    {"EveryLevelByNameInBeats",
     "Script\n#0.1 x.y = 1 to 0 by mid until #1.0\n#1.0 x.y = 0 to 1 by treble until #2.0\n"
     "#2.0 x.y = -1 to 1 by level until #2.1\nEnd\n",
     true,
     {"followLevel(x, y, 1000, 4000, 1, 0, mid)", "followLevel(x, y, 4000, 8000, 0, 1, treble)",
      "followLevel(x, y, 8000, 9000, -1, 1, level)"},
     {}},
    {"SubScriptParametersAndTimes",
     "Script\n@10 run (pulse x.alpha bass 2)\nEnd\nSub:pulse\n@1 %0 = 0 to %2 by %1 until @3\nEnd\n",
     true,
     {"followLevel(x, alpha, 11000, 13000, 0, 2, bass)"},
     {}},
    {"RepeatsMoveTheUntilTimeWithThem",
     "Script\n@1 x.y = 1 to 2 by bass until @1.5 every @2 times 3\nEnd\n",
     true,
     {"followLevel(x, y, 1000, 1500, 1, 2, bass)", "followLevel(x, y, 3000, 3500, 1, 2, bass)",
      "followLevel(x, y, 5000, 5500, 1, 2, bass)"},
     {}},
    {"RepeatUntilATime",
     "Script\n@0 x.y = 0 to 1 by bass until #0.1 every #0.2 until #0.3\nEnd\n",
     true,
     {"followLevel(x, y, 0, 1000, 0, 1, bass)", "followLevel(x, y, 2000, 3000, 0, 1, bass)"},
     {}},
    {"UnknownLevel",
     "Script\n@0 x.y = 0 to 1 by kick until @1\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Unknown level 'kick'; levels are bass, mid, treble and level",
      "   @0 x.y = 0 to 1 by kick until @1"}},
    {"UntilNotAfterTheLinesTime",
     "Script\n@5 x.y = 0 to 1 by bass until @5\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Level line ends before its own time",
      "   @5 x.y = 0 to 1 by bass until @5"}},
    {"RepeatedLongerThanItsInterval",
     "Script\n@0 x.y = 0 to 1 by bass until @2 every @1 times 2\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Repeated level line is longer than its interval",
      "   @0 x.y = 0 to 1 by bass until @2 every @1 times 2"}},
    {"RefusedByTheHost",
     "Script\n@0 bad.y = 0 to 1 by bass until @1\nEnd\n",
     false,
     {"followLevel(bad, y, 0, 1000, 0, 1, bass)"},
     {"refused followLevel(bad, y, 0, 1000, 0, 1, bass)", "data/script.txt(2): Script error",
      "   @0 bad.y = 0 to 1 by bass until @1"}},
};

class LevelLine : public testing::TestWithParam<LevelCase> {};

// A line may hold `until` twice: the first ends the level, the one after `every` ends the repeat.
// In `until #0.1 every #0.2 until #0.3` the level lasts 1000 ms and starts at 0 and 2000; the next
// start, 4000, is past the limit of 3000.
TEST_P(LevelLine, MakesTheseCallsAndPrintsTheseLines) {
    const LevelCase& c = GetParam();
    RecordingHost host;
    // The text must equal the recorded call to the letter, spaces included. It names the object
    // `bad`, so the other cases run unrefused with the same host setup.
    host.refused = {"followLevel(bad, y, 0, 1000, 0, 1, bass)"};
    const ScriptRun run = ScriptRun::of(c.script, {ScriptRun::Script}, host);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.calls, c.calls);
    EXPECT_EQ(run.errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Lines, LevelLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<LevelCase>& info) {
                             // GoogleTest accepts just letters, digits and underscores here, and
                             // two cases with one name in this table would clash.
                             return std::string(info.param.name);
                         });

}  // namespace
