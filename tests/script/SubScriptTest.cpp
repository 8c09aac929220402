// Sub-scripts: offsets, parameters, recursion, lookups and the lines their diagnostics name.
#include <gtest/gtest.h>

#include "script/NextRandom.h"
#include "script/ScriptParser.h"
#include "tests/script/ScriptRun.h"

namespace {

using Lines = std::vector<std::string>;

// Each level adds its own offset to the time of its call: outer starts at 20 s, calls fade 2 s
// later, and the ramp begins 0.5 s into that, at 22500 ms. The ramp's length is not shifted, only
// added, which gives 23000.
TEST(SubScript, TimesCountFromTheCallAndNestedOffsetsAddUp) {
    const ScriptRun run = ScriptRun::ofScript(
        "Script\n@10 run (fade back.alpha)\n@20 run (outer back.alpha)\nEnd\n"
        "Sub:fade\n@0.5 %0 = 1 to 0 in @0.5\nEnd\n"
        "Sub:outer\n@2 run (fade front.alpha)\nEnd\n");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.calls, (Lines{"animateParameter(back, alpha, 10500, 1, 11000, 0)",
                                "animateParameter(front, alpha, 22500, 1, 23000, 0)"}));
    EXPECT_TRUE(run.errors.empty());
}

// A "%" entry of a run line's call list is replaced like a line token, so a parameter can
// be passed on. Everywhere else only whole line tokens are replaced.
TEST(SubScript, ParameterReferenceInACallListIsPassedOn) {
    // Passing %0 on works, so the first call of outer reaches fade with back.alpha. The entry %1
    // then fails, and that stops the whole script: the run line at @30 leaves no call. The next
    // run therefore tests literal by itself.
    const ScriptRun run = ScriptRun::ofScript(
        "Script\n@20 run (outer back.alpha)\n@30 run (literal back.alpha)\nEnd\n"
        "Sub:fade\n@0.5 %0 = 1 to 0 in @0.5\nEnd\n"
        "Sub:outer\n@2 run (fade %0)\n@3 run (%1 ignored)\nEnd\n"
        "Sub:literal\n@2 run (fade x%0)\n@3 run (fade %0.beta)\nEnd\n");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls, (Lines{"animateParameter(back, alpha, 22500, 1, 23000, 0)"}));
    // outer has one parameter, so its "%1" call entry is undeclared like a "%1" token.
    EXPECT_EQ(run.errors,
              (Lines{"data/script.txt(10): Parameter undeclared", "   @3 run (%1 ignored)",
                     "   `%1` stands for nothing: the call passed 1 parameter, %0",
                     "   called from data/script.txt(2): @20 run (outer back.alpha)"}));

    // An entry that does not begin with % stays text, so x%0 reaches fade as it is and, having no
    // point, serves as both object and parameter. An entry that begins with a reference is
    // replaced whole: %0.beta becomes back.alpha and the .beta is lost.
    const ScriptRun literal = ScriptRun::ofScript(
        "Script\n@30 run (literal back.alpha)\nEnd\n"
        "Sub:fade\n@0.5 %0 = 1 to 0 in @0.5\nEnd\n"
        "Sub:literal\n@2 run (fade x%0)\n@3 run (fade %0.beta)\nEnd\n");
    EXPECT_TRUE(literal.result);
    EXPECT_EQ(literal.calls, (Lines{"animateParameter(x%0, x%0, 32500, 1, 33000, 0)",
                                    "animateParameter(back, alpha, 33500, 1, 34000, 0)"}));
}

// A group in the call is one parameter, so %0 stands for both back and ship. A group holding just
// %0 is still a whole token and is replaced, but in (a %1) the token begins with a, so %1 stays an
// object name. In %1.zoom.y the rest of the token is dropped, leaving b as both object and
// parameter.
TEST(SubScript, OnlyWholeLineTokensAreReplacedOutsideCallLists) {
    const ScriptRun run = ScriptRun::ofScript(
        "Script\n@1 run (flash (back ship) b)\nEnd\n"
        "Sub:flash\n@0 enable %0\n@0.5 disable (%0)\n@0.5 enable (a %1)\n"
        "@0.5 %1.zoom.y = 1\nEnd\n");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(
        run.calls,
        (Lines{"setObjectEnabled(back, 1000, true, 0)", "setObjectEnabled(ship, 1000, true, 0)",
               "setObjectEnabled(back, 1500, false, 0)", "setObjectEnabled(ship, 1500, false, 0)",
               "setObjectEnabled(a, 1500, true, 0)", "setObjectEnabled(%1, 1500, true, 0)",
               "setParameter(b, b, 1500, 1)"}));
}

// The lines must be expanded anew on each call. If the first call's replacement or draw were kept,
// the second would repeat the value 1 and the first random number. The range 0 to 32767 has 32768
// values, so the expected text is the draw itself, without scaling.
TEST(SubScript, SameSubScriptRunsAgainWithFreshLinesAndDraws) {
    RandomSequence expected(nextRandomState());
    const int first = expected.next();
    const int second = expected.next();
    const ScriptRun run = ScriptRun::ofScript(
        "Script\n@0 run (f 1)\n@10 run (f 2)\nEnd\n"
        "Sub:f\n@1 x.y = %0\n@2 x.z = \"rand(0,32767)\"\nEnd\n");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.calls, (Lines{"setParameter(x, y, 1000, 1)",
                                "setParameter(x, z, 2000, " + std::to_string(first) + ")",
                                "setParameter(x, y, 11000, 2)",
                                "setParameter(x, z, 12000, " + std::to_string(second) + ")"}));
}

// The show has no time before 0, so a ramp that starts earlier starts at 0 with the value
// it has there, keeping its slope; one that also ends before 0 is at its to-value.
TEST(SubScript, RampStartingBeforeTheShowKeepsItsSlope) {
    // The ramp of back.b goes from 4 to 2 in 4 s and has run for 1 s at time 0, so it starts at
    // 3.5 and still ends at 3000 ms. The one of back.g ended at -1 s and back.a ends exactly at 0:
    // both become ramps of no length that hold the to-value at each end.
    const ScriptRun run = ScriptRun::ofScript(
        "Script\n@-0.5 x.c = 0 to 1 in @1\n@0 run (r)\nEnd\n"
        "Sub:r\n@-1 back.r = 0 to 1 in @2\n@-1 back.b = 4 to 2 in @4\n"
        "@-3 back.g = 0 to 1 in @2\n@-1 back.a = 0 to 1 in @1\nEnd\n");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.calls, (Lines{"animateParameter(x, c, 0, 0.5, 500, 1)",
                                "animateParameter(back, r, 0, 0.5, 1000, 1)",
                                "animateParameter(back, b, 0, 3.5, 3000, 2)",
                                "animateParameter(back, g, 0, 1, 0, 1)",
                                "animateParameter(back, a, 0, 1, 0, 1)"}));
}

// Unlike a row of block text, script is a whole file with its own name lines, so diagnostics count
// from its first line. There is no expected result because every row must fail.
struct FailureCase {
    const char* name;
    const char* script;
    Lines calls;
    // The failing line comes first, then one "called from" line for each open call, innermost
    // first.
    Lines errors;
};

const FailureCase kFailures[] = {
    {"RecursionThroughAnother",
     "Script\n@0 run (a)\nEnd\nSub:a\n@1 run (b)\nEnd\nSub:b\n@0 start\n@2 run (a)\nEnd\n",
     {"setStartTime(1000)"},
     {"data/script.txt(9): Illegal recursive call of sub script", "   @2 run (a)",
      "   called from data/script.txt(5): @1 run (b)",
      "   called from data/script.txt(2): @0 run (a)"}},
    {"DirectRecursion",
     "Script\n@0 run (a)\nEnd\nSub:a\n\n@1 run (a)\nEnd\n",
     {},
     {"data/script.txt(6): Illegal recursive call of sub script", "   @1 run (a)",
      "   called from data/script.txt(2): @0 run (a)"}},
    {"NotFoundNamesTheRunLine",
     "Script\n@1 run (Fade)\nEnd\nSub:fade\n@0 start\nEnd\n",
     {},
     {"data/script.txt(2): Sub script not found", "   @1 run (Fade)"}},
    {"NameLineWithBlankIsNoSubScript",
     "Script\n@1 run (fade)\nEnd\nSub: fade\n@0 start\nEnd",
     {},
     {"data/script.txt(2): Sub script not found", "   @1 run (fade)"}},
    {"LineAfterACallKeepsItsPlace",
     "Script\n@1 run (s)\n@2 bad\nEnd\nSub:s\n@0 start\n\n@0.5 end\nEnd\n",
     {"setStartTime(1000)", "setEndTime(1500)"},
     {"data/script.txt(3): Syntax error", "   @2 bad"}},
    {"ParameterBeyondTheCall",
     "Script\n@0 run (f one)\nEnd\nSub:f\n@0 x.y = 1\n@1 %1 = 2\nEnd\n",
     {"setParameter(x, y, 0, 1)"},
     {"data/script.txt(6): Parameter undeclared", "   @1 %1 = 2",
      "   `%1` stands for nothing: the call passed 1 parameter, %0",
      "   called from data/script.txt(2): @0 run (f one)"}},
    {"RefusalInsideStopsEveryLevelQuietly",
     "Script\n@0 run (f)\n@9 end\nEnd\nSub:f\n@1 x.y = 1\n@0 x.y = 2\nEnd\n",
     {"setParameter(x, y, 1000, 1)", "setParameter(x, y, 0, 2)"},
     {"refused setParameter(x, y, 0, 2)", "data/script.txt(7): Script error", "   @0 x.y = 2",
      "   called from data/script.txt(2): @0 run (f)"}},
};

class SubScriptFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(SubScriptFailure, StopsWithThisDiagnostic) {
    RecordingHost host;
    // Matches a single row's call by its full text; ParameterBeyondTheCall sets the same parameter
    // at the same time, but to 1, and passes.
    host.refused = {"setParameter(x, y, 0, 2)"};
    const ScriptRun run = ScriptRun::of(GetParam().script, {ScriptRun::Script}, host);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls, GetParam().calls);
    EXPECT_EQ(run.errors, GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(Scripts, SubScriptFailure, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             // Becomes part of the test's name, so each row needs a unique one of
                             // letters and digits.
                             return std::string(info.param.name);
                         });

// Tools warn of work written and never used: a sub-script no run line reaches, directly
// or from another sub-script, whichever way it is spelled elsewhere in the file.
TEST(SubScriptCalls, ThoseNoRunLineReachesAreTold) {
    RecordingHost host;
    ScriptParser parser(host);
    // Here inner counts as reached through outer, while spare is told although it calls inner
    // itself: being a caller does not make it called. Names are compared with their case, so Outer
    // is separate from outer. The second outer block adds no entry, because the name is already
    // reached.
    parser.useScriptText(
        "Script\n@0 run (outer)\n@1 run (outer)\nEnd\n"
        "Sub:outer\n@0 run (inner)\nEnd\n"
        "Sub:inner\n@0 x.y = 1\nEnd\n"
        "Sub:spare\n@0 run (inner)\nEnd\n"
        "Sub:Outer\nEnd\n"
        "Sub:outer\n// a second block of a name never runs: the first one wins\nEnd\n");
    ASSERT_TRUE(parser.readScriptBlock());
    // The names come in file order and without the "Sub:" prefix.
    EXPECT_EQ(parser.uncalledSubScripts(), (std::vector<std::string>{"spare", "Outer"}));
}

}  // namespace
