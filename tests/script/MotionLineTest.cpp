// Motion lines of the Script block: curved ramps, ramps from where the value is, and
// repeats, with the host calls they make and the lines they print.
#include <gtest/gtest.h>

#include "script/NextRandom.h"
#include "script/ScriptParser.h"
#include "tests/script/ScriptRun.h"

namespace {

using Lines = std::vector<std::string>;

// A script and what running its Script block must give. The cases cover curves, ramps without a
// start value, repeats and the limit on expanded lines, both at the top level and inside
// sub-scripts.
struct MotionCase {
    const char* name;
    // A repeat inside a sub-script counts from the call: `@10 run (s)` with `@1 ... every @2 times
    // 2` starts ramps at 11000 and 13000 ms. The time after a repeat's `until` is itself left out,
    // so `every @1 until @1.5` from 0 gives 0 and 1000, and `every #0.1 until #0.3` gives 0, 1000
    // and 2000. A ramp may be exactly as long as its interval but not longer.
    const char* script;  // "Script" is line 1
    // False does not mean that nothing happened: calls made before the refused line stay in the
    // list. The size limit is checked before a line is expanded, so a huge repeat adds no calls of
    // its own, and one inside a sub-script stops the `run` line before the sub-script makes a
    // call.
    bool result;
    // Ramps that begin before time 0 are cut there. `@-1 ... in @4` runs from -1000 to 3000 ms, so
    // 1000 of its 4000 ms are gone at 0 and the curve is passed with `from 0.25`, its end values
    // unchanged. `@-3 ... in @1` is over by -2000 ms, so what remains is a plain ramp from 0 to 0
    // that ends at the final value.
    Lines calls;
    // Inside a sub-script the diagnostic names the line there and ends with a `called from` line
    // for the call. The size diagnostic has no source line under it. Four million runs of a
    // two-line sub-script make 8000000 lines, below the limit of 10000000, so its refusal shows
    // that more than the inner lines is counted.
    Lines errors;
};

// The message is compared in full, so a curve name added to it or moved within it has to change
// here too. It is kept apart from the table because of its length.
const char kUnknownCurve[] =
    "data/script.txt(2): Unknown curve 'wobble'; curves are linear, step, smooth, smoother, "
    "in.quad, out.quad, inout.quad, in.cubic, out.cubic, inout.cubic, in.quart, out.quart, "
    "inout.quart, in.sine, out.sine, inout.sine, in.expo, out.expo, inout.expo, in.circ, "
    "out.circ, inout.circ, in.back, out.back, inout.back, in.elastic, out.elastic, "
    "inout.elastic, in.bounce, out.bounce, inout.bounce, bezier (X1 Y1 X2 Y2) and catmull "
    "(V1 V2 ...)";

// Tempo 60: #0.1 is 1000 ms, #1.0 is 4000 ms.
const MotionCase kCases[] = {
    {"NamedCurve",
     "Script\n#0.0 x.y = 1 to 2 in #1.0 using inout.cubic\nEnd\n",
     true,
     {"animateCurve(x, y, 0, 1, 4000, 2, inout.cubic)"},
     {}},
    {"UsingLinearIsAPlainRamp",
     "Script\n#0.0 x.y = 1 to 2 in #1.0 using linear\nEnd\n",
     true,
     {"animateParameter(x, y, 0, 1, 4000, 2)"},
     {}},
    {"Bezier",
     "Script\n@0 x.y = 0 to 10 in @1 using bezier (0.25 -0.5, 0.75 1.5)\nEnd\n",
     true,
     {"animateCurve(x, y, 0, 0, 1000, 10, bezier [0.25 -0.5 0.75 1.5])"},
     {}},
    {"Catmull",
     "Script\n@0 x.y = 0 to 10 in @3 using catmull (4 -2)\nEnd\n",
     true,
     {"animateCurve(x, y, 0, 0, 3000, 10, catmull [4 -2])"},
     {}},
    {"UnknownCurve",
     "Script\n#0.0 x.y = 1 to 2 in #1.0 using wobble\nEnd\n",
     false,
     {},
     {kUnknownCurve, "   #0.0 x.y = 1 to 2 in #1.0 using wobble"}},
    {"BezierWithThreeNumbers",
     "Script\n@0 x.y = 0 to 1 in @1 using bezier (0.1 0.2 0.3)\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Bezier curve needs four numbers: bezier (X1 Y1 X2 Y2)",
      "   @0 x.y = 0 to 1 in @1 using bezier (0.1 0.2 0.3)"}},
    // The web's ease-in: X2 may be 1 itself.
    {"BezierWithXTwoAtOne",
     "Script\n@0 x.y = 0 to 1 in @1 using bezier (0.42 0 1 1)\nEnd\n",
     true,
     {"animateCurve(x, y, 0, 0, 1000, 1, bezier [0.419999987 0 1 1])"},
     {}},
    {"BezierWithFiveNumbers",
     "Script\n@0 x.y = 0 to 1 in @1 using bezier (0.1 0.2 0.3 0.4 0.5)\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Bezier curve needs four numbers: bezier (X1 Y1 X2 Y2)",
      "   @0 x.y = 0 to 1 in @1 using bezier (0.1 0.2 0.3 0.4 0.5)"}},
    {"BezierWithAWord",
     "Script\n@0 x.y = 0 to 1 in @1 using bezier s\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Bezier curve needs four numbers: bezier (X1 Y1 X2 Y2)",
      "   @0 x.y = 0 to 1 in @1 using bezier s"}},
    {"BezierXOutsideZeroToOne",
     "Script\n@0 x.y = 0 to 1 in @1 using bezier (0.5 0 1.5 1)\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Bezier X1 and X2 must lie from 0 to 1",
      "   @0 x.y = 0 to 1 in @1 using bezier (0.5 0 1.5 1)"}},
    {"CatmullWithAWord",
     "Script\n@0 x.y = 0 to 1 in @1 using catmull (1 two)\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Catmull curve takes numbers: catmull (V1 V2 ...)",
      "   @0 x.y = 0 to 1 in @1 using catmull (1 two)"}},
    {"FromWhereTheValueIs",
     "Script\n@1 x.y = to 5 in @1\n@2 x.y = to 0 in @2 using out.bounce\n"
     "@4 x.y = to 1 in @1 using catmull (9)\nEnd\n",
     true,
     {"lastValue(x, y)", "animateParameter(x, y, 1000, 3, 2000, 5)", "lastValue(x, y)",
      "animateCurve(x, y, 2000, 3, 4000, 0, out.bounce)", "lastValue(x, y)",
      "animateCurve(x, y, 4000, 3, 5000, 1, catmull [9])"},
     {}},
    {"FromWhereTheValueIsOfAnUndeclaredObject",
     "Script\n@1 bad.y = to 5 in @1\nEnd\n",
     false,
     {"lastValue(bad, y)"},
     {"refused lastValue(bad, y)", "data/script.txt(2): Script error", "   @1 bad.y = to 5 in @1"}},
    {"CurveInASubScriptTakesItsParameters",
     "Script\n@2 run (s x.y -1 0.7 (4 5))\nEnd\nSub:s\n"
     "@0 %0 = 0 to 1 in @1 using bezier (0.3 %1 %2 1)\n@1 %0 = to 2 in @1 using catmull %3\nEnd\n",
     true,
     {"animateCurve(x, y, 2000, 0, 3000, 1, bezier [0.300000012 -1 0.699999988 1])",
      "lastValue(x, y)", "animateCurve(x, y, 3000, 3, 4000, 2, catmull [4 5])"},
     {}},
    {"CurveDiagnosticInASubScriptNamesItsCall",
     "Script\n@0 run (s 2)\nEnd\nSub:s\n@0 x.y = 0 to 1 in @1 using bezier (0 %0 %1 1)\nEnd\n",
     false,
     {},
     {"data/script.txt(5): Parameter undeclared",
      "   @0 x.y = 0 to 1 in @1 using bezier (0 %0 %1 1)",
      "   `%1` stands for nothing: the call passed 1 parameter, %0",
      "   called from data/script.txt(2): @0 run (s 2)"}},
    {"CurveStartingBeforeTheShowGoesOnFromWhereItIs",
     "Script\n@0 run (s)\nEnd\nSub:s\n@-1 x.y = 0 to 4 in @4 using in.quad\n"
     "@-3 x.z = 0 to 4 in @1 using in.quad\nEnd\n",
     true,
     {"animateCurve(x, y, 0, 0, 3000, 4, in.quad from 0.25)", "animateParameter(x, z, 0, 4, 0, 4)"},
     {}},
    {"RepeatTimes",
     "Script\n@1 x.y = 5 every @0.5 times 3\nEnd\n",
     true,
     {"setParameter(x, y, 1000, 5)", "setParameter(x, y, 1500, 5)", "setParameter(x, y, 2000, 5)"},
     {}},
    {"RepeatUntilStopsBeforeItsTime",
     "Script\n#0.0 x.y = 0 to 1 in #0.1 using smooth every #0.1 until #0.3\n"
     "@0 enable (x) every @1 until @1.5\nEnd\n",
     true,
     {"animateCurve(x, y, 0, 0, 1000, 1, smooth)", "animateCurve(x, y, 1000, 0, 2000, 1, smooth)",
      "animateCurve(x, y, 2000, 0, 3000, 1, smooth)", "setObjectEnabled(x, 0, true, 0)",
      "setObjectEnabled(x, 1000, true, 0)"},
     {}},
    {"RepeatedRunCountsFromEachOccurrence",
     "Script\n@0 run (s) every @2 times 2\nEnd\nSub:s\n@0.5 x.y = 1\nEnd\n",
     true,
     {"setParameter(x, y, 500, 1)", "setParameter(x, y, 2500, 1)"},
     {}},
    {"RepeatInASubScriptCountsFromTheCall",
     "Script\n@10 run (s)\nEnd\nSub:s\n@1 x.y = to 1 in @1 every @2 times 2\nEnd\n",
     true,
     {"lastValue(x, y)", "animateParameter(x, y, 11000, 3, 12000, 1)", "lastValue(x, y)",
      "animateParameter(x, y, 13000, 3, 14000, 1)"},
     {}},
    {"RepeatedRampLongerThanItsInterval",
     "Script\n@0 x.y = 0 to 1 in @2 every @1 times 3\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Repeated ramp is longer than its interval",
      "   @0 x.y = 0 to 1 in @2 every @1 times 3"}},
    {"RepeatIntervalOfZero",
     "Script\n@0 x.y = 1 every @0 times 3\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Repeat interval must be more than 0", "   @0 x.y = 1 every @0 times 3"}},
    {"RepeatIntervalBelowZero",
     "Script\n@0 x.y = 1 every @-1 until @4\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Repeat interval must be more than 0",
      "   @0 x.y = 1 every @-1 until @4"}},
    {"RepeatCountBelowOne",
     "Script\n@0 x.y = 1 every @1 times 0\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Repeat count must be at least 1", "   @0 x.y = 1 every @1 times 0"}},
    {"RepeatUntilBeforeTheLine",
     "Script\n@5 x.y = 1 every @1 until @5\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Repeat ends before the line's own time",
      "   @5 x.y = 1 every @1 until @5"}},
    {"RepeatedStart",
     "Script\n@0 start every @1 times 2\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Start and end lines cannot repeat", "   @0 start every @1 times 2"}},
    {"RepeatedEnd",
     "Script\n@9 end every @1 until @12\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Start and end lines cannot repeat", "   @9 end every @1 until @12"}},
    {"RepeatWithAPlainNumberInterval",
     "Script\n@0 x.y = 1 every 5 times 2\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Syntax error", "   @0 x.y = 1 every 5 times 2",
      "   did you mean `@0 x.y = 1 every @5 times 2` or `@0 x.y = 1 every #5.0 times 2`? an "
      "interval begins with @ (seconds) or # (bars.beats)"}},
    {"RepeatDiagnosticInASubScriptNamesItsCall",
     "Script\n@0 run (s @0.5)\nEnd\nSub:s\n@0 x.y = 0 to 1 in @1 every %0 times 2\nEnd\n",
     false,
     {},
     {"data/script.txt(5): Repeated ramp is longer than its interval",
      "   @0 x.y = 0 to 1 in @1 every %0 times 2",
      "   called from data/script.txt(2): @0 run (s @0.5)"}},
    // Only the second run is refused (late.y at 1000 ms): it too names the run line, not
    // the sub-script's last line, which the first run left current.
    {"RepeatedRunDiagnosticNamesItsRunLine",
     "Script\n@0 run (s) every @1 times 2\nEnd\nSub:s\n@0 late.y = 1\n@0 x.y = 1\nEnd\n",
     false,
     {"setParameter(late, y, 0, 1)", "setParameter(x, y, 0, 1)", "setParameter(late, y, 1000, 1)"},
     {"refused setParameter(late, y, 1000, 1)", "data/script.txt(5): Script error",
      "   @0 late.y = 1", "   called from data/script.txt(2): @0 run (s) every @1 times 2"}},
    {"HugeRepeatIsRefusedAtOnce",
     "Script\n@0 x.y = 1\n@0 x.y = 1 every @0.001 times 1000000000\nEnd\n",
     false,
     {"setParameter(x, y, 0, 1)"},
     {"data/script.txt(3): Script expands to more than 10000000 event lines"}},
    {"HugeRepeatInASubScriptIsRefusedBeforeItsCallRuns",
     "Script\n@0 run (s)\nEnd\nSub:s\n@0 x.y = 1\n@0 x.y = 1 every @1 times 1000000000\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Script expands to more than 10000000 event lines"}},
    {"RepeatedRunIsSizedWithItsSubScript",
     "Script\n@0 run (s) every @1 times 4000000\nEnd\nSub:s\n@0 x.y = 1\n@0 x.z = 1\nEnd\n",
     false,
     {},
     {"data/script.txt(2): Script expands to more than 10000000 event lines"}},
};

// Parameterised on the table above, so a new case needs no new test code unless it wants another
// refusal or another last value from the host.
class MotionLine : public testing::TestWithParam<MotionCase> {};

TEST_P(MotionLine, MakesTheseCallsAndPrintsTheseLines) {
    const MotionCase& c = GetParam();
    RecordingHost host;
    // For `late.y` just the call at 1000 ms is refused. The first run of the repeated sub-script
    // therefore succeeds, and the failure comes in the second, which is what that case is about.
    host.refused = {"lastValue(bad, y)", "setParameter(late, y, 1000, 1)"};
    // Ramps written `to 5` without a start ask the host for this value. The host does not update
    // it when a ramp is recorded, so three such ramps in a row all start from 3, not from where
    // the one before ended.
    host.lastValues["x.y"] = 3.0f;
    // Only the Script phase is run. No header sets a tempo, so beats have the default length of
    // 1000 ms that the expected times rely on.
    const ScriptRun run = ScriptRun::of(c.script, {ScriptRun::Script}, host);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.calls, c.calls);
    EXPECT_EQ(run.errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Lines, MotionLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MotionCase>& info) {
                             // The name becomes part of the test's full name, so it must be unique
                             // in the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Expects one draw for each occurrence, taken in time order. A single draw shared by the whole
// repeat would give three equal values instead.
TEST(MotionRand, RepeatDrawsItsRandFormsAnewAtEveryOccurrence) {
    // Starts a separate sequence at the shared generator's present state. It has to be made before
    // the script runs, since the run moves that state on; drawing from this copy leaves the shared
    // generator alone.
    RandomSequence expected(nextRandomState());
    Lines calls;
    for (int k = 0; k < 3; ++k) {
        // `rand(1,1000)` has 1000 possible values, so a draw maps to draw % 1000 + 1. Draws of 41,
        // 18467 and 6334 would give 42, 468 and 335.
        calls.push_back("setParameter(x, y, " + std::to_string(1000 * k) + ", " +
                        std::to_string(expected.next() % 1000 + 1) + ")");
    }
    const ScriptRun run =
        ScriptRun::ofScript("Script\n@0 x.y = \"rand(1,1000)\" every @1 times 3\nEnd\n");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.calls, calls);
}

// A rand form inside a parenthesised curve list must reach the host as a drawn number, not as text
// or zero.
TEST(MotionRand, CurveListsDrawTheirRandForms) {
    RandomSequence expected(nextRandomState());
    // The six values 1 to 6 come from draw % 6 + 1, so a draw of 41 gives 6. The list's other
    // entry is a plain 2 and takes no draw.
    const int value = expected.next() % 6 + 1;
    const ScriptRun run =
        ScriptRun::ofScript("Script\n@0 x.y = 0 to 1 in @1 using catmull (\"rand(1,6)\" 2)\nEnd\n");
    EXPECT_EQ(run.calls, (Lines{"animateCurve(x, y, 0, 0, 1000, 1, catmull [" +
                                std::to_string(value) + " 2])"}));
}

// At 130 beats per minute a beat is 461.538... ms: repeats add the exact interval, so
// the ninth beat lands where "#2.0" does instead of drifting by the dropped fractions.
TEST(MotionRepeat, RepeatsStayOnTheBeat) {
    // The Header phase must come first, since it sets the tempo by which the Script phase turns
    // beats into milliseconds.
    const ScriptRun run = ScriptRun::of(
        "Header\nbpm = 130\nEnd\nScript\n#0.0 x.y = 1 every #0.1 times 9\n#2.0 x.z = 1\nEnd\n",
        {ScriptRun::Header, ScriptRun::Script});
    ASSERT_TRUE(run.result);
    // Nine repeats and the single `x.z` line. Stopping here on a wrong count keeps the indexing
    // below inside the list.
    ASSERT_EQ(run.calls.size(), 10u);
    // 60000 / 130 is 461.538, and the fraction is dropped, not rounded up to 462.
    EXPECT_EQ(run.calls[1], "setParameter(x, y, 461, 1)");
    // The ninth occurrence is eight intervals after the first: 8 * 461.538 = 3692.3, cut to 3692.
    // Adding the already cut 461 eight times would give 3688.
    EXPECT_EQ(run.calls[8], "setParameter(x, y, 3692, 1)");
    // `#2.0` is two bars of four beats, the same eight beats, so both lines must land on the same
    // millisecond.
    EXPECT_EQ(run.calls[9], "setParameter(x, z, 3692, 1)");
}

}  // namespace
