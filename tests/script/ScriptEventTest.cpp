// Script block events: one line, the host calls it makes, and the lines it prints.
#include <gtest/gtest.h>

#include "script/NextRandom.h"
#include "tests/script/ScriptRun.h"

namespace {

using Lines = std::vector<std::string>;

// Each row is a script block with everything it should cause: the return value, the host calls and
// the stderr lines. Rows share no state, so one can be added or moved without touching the others.
struct EventCase {
    const char* name;
    const char* block;  // lines between "Script" (line 1) and "End"
    bool result;
    // In the order made, including a call the host refuses: the refused one is the last entry,
    // which shows that nothing ran after it.
    Lines calls;
    // For a refusal, the host's own "refused" line comes before the reader's diagnostic, and the
    // quoted script line is indented by three spaces.
    Lines errors;
};

// No header is read here, so bar times use the tempo that holds without one: a beat lasts 1000 ms
// and a bar 4000 ms. In Ramp, #1.0 therefore starts at 4000, and the length #4.0 adds 16000 to
// give the end time 20000; the host gets an end, not a length. A change to that default tempo or
// to the number formatting alters many rows at once.
const EventCase kCases[] = {
    {"Set",
     "#0.0 back.zoom = 2\n@1.5 back.zoom = -.5\n",
     true,
     {"setParameter(back, zoom, 0, 2)", "setParameter(back, zoom, 1500, -0.5)"},
     {}},
    {"SetTargetWithoutPoint",
     "#0.0 back = 2\n",
     false,
     {"setParameter(back, back, 0, 2)"},
     {"refused setParameter(back, back, 0, 2)", "data/script.txt(2): Script error",
      "   #0.0 back = 2"}},
    {"SetDottedParameter",
     "#0.0 ship.meshes.0.rotate.y = 90\n",
     true,
     {"setParameter(ship, meshes.0.rotate.y, 0, 90)"},
     {}},
    {"Ramp",
     "#1.0 back.zoom = 100 to 200 in #4.0\n",
     true,
     {"animateParameter(back, zoom, 4000, 100, 20000, 200)"},
     {}},
    {"RampUsingLinear",
     "#0.0 x.zoom = 1 to 2 in #1.0 using linear s\n",
     false,
     {},
     {"data/script.txt(2): Syntax error", "   #0.0 x.zoom = 1 to 2 in #1.0 using linear s"}},
    {"EnableForms",
     "#0.0 enable (back front)\n#0.0 enable (3 back)\n#0.1 enable back\n"
     "#0.2 disable (back)\n#0.2 disable (4)\n#0.2 enable (-1 x)\n",
     true,
     {"setObjectEnabled(back, 0, true, 0)", "setObjectEnabled(front, 0, true, 0)",
      "setObjectEnabled(back, 0, true, 3)", "setObjectEnabled(back, 1000, true, 0)",
      "setObjectEnabled(back, 2000, false, 0)", "setObjectEnabled(x, 2000, true, -1)"},
     {}},
    {"EnableEmptyList",
     "#0.0 enable ()\n",
     false,
     {},
     {"data/script.txt(2): No parameters", "   #0.0 enable ()"}},
    {"EnableStopsAtTheFirstRefusal",
     "@0 enable (a bad c)\n",
     false,
     {"setObjectEnabled(a, 0, true, 0)", "setObjectEnabled(bad, 0, true, 0)"},
     {"refused setObjectEnabled(bad, 0, true, 0)", "data/script.txt(2): Script error",
      "   @0 enable (a bad c)"}},
    {"Reset",
     "@1 reset (a b)\n@2 reset ()\n",
     true,
     {"resetObject(a, 1000)", "resetObject(b, 1000)"},
     {}},
    {"ResetStopsAtTheFirstRefusal",
     "@0 reset (bad a)\n",
     false,
     {"resetObject(bad, 0)"},
     {"refused resetObject(bad, 0)", "data/script.txt(2): Script error", "   @0 reset (bad a)"}},
    {"Routes",
     "#0.0 pipe 0 = display\n#0.0 pipe 2 = buffer\n#0.0 pipe 2 = buffer 128\n"
     "@1 pipe 9 = buffer -5\n",
     true,
     {"setPipeRoute(0, 0, 0)", "setPipeRoute(0, 2, -1)", "setPipeRoute(0, 2, 128)",
      "setPipeRoute(1000, 9, -5)"},
     {}},
    {"RouteRefused",
     "@0 pipe 7 = display\n",
     false,
     {"setPipeRoute(0, 7, 0)"},
     {"refused setPipeRoute(0, 7, 0)", "data/script.txt(2): Script error",
      "   @0 pipe 7 = display"}},
    {"RouteToScreen",
     "#0.0 pipe 2 = screen\n",
     false,
     {},
     {"data/script.txt(2): Syntax error", "   #0.0 pipe 2 = screen"}},
    {"StartAndEndLaterWins",
     "@5 start\n@60 end\n@7 start\n",
     true,
     {"setStartTime(5000)", "setEndTime(60000)", "setStartTime(7000)"},
     {}},
    {"ParameterAtScriptLevel",
     "@0 start\n\n// note\n@1 %0 = 1\n",
     false,
     {"setStartTime(0)"},
     {"data/script.txt(5): Parameter undeclared", "   @1 %0 = 1",
      "   `%0` stands for nothing: only the lines of a sub-script take parameters"}},
    {"PlainNumberIsNoTime",
     "5 start\n",
     false,
     {},
     {"data/script.txt(2): Syntax error", "   5 start",
      "   did you mean `@5 start` or `#5.0 start`? a time begins with @ (seconds) or # "
      "(bars.beats)"}},
    {"EmptyBlock", "\n\n", true, {}, {}},
};

class ScriptEvent : public testing::TestWithParam<EventCase> {};

// Runs one row with only the Script phase. The three results are checked with EXPECT, so a failing
// row shows its wrong calls and its wrong diagnostics together.
TEST_P(ScriptEvent, MakesTheseCallsAndPrintsTheseLines) {
    const EventCase& c = GetParam();
    RecordingHost host;
    // One refusal list serves every row, matched against the full text of a call: pipe 7 at time 0
    // is refused while Routes may still set pipe 9. A new row that makes one of these exact calls
    // will be refused too. The list must be filled before the run, which receives its own copy of
    // the host.
    host.refused = {"setParameter(back, back, 0, 2)", "setObjectEnabled(bad, 0, true, 0)",
                    "resetObject(bad, 0)", "setPipeRoute(0, 7, 0)"};
    const ScriptRun run =
        ScriptRun::of(std::string("Script\n") + c.block + "End\n", {ScriptRun::Script}, host);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.calls, c.calls);
    EXPECT_EQ(run.errors, c.errors);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScriptEvent, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EventCase>& info) {
                             // GoogleTest wants these names unique and made of letters and digits,
                             // so a row's name can hold no blanks or punctuation.
                             return std::string(info.param.name);
                         });

// Matching may try a line against several forms. If a rand form were drawn again on each try, the
// second expected value would come from the wrong place in the sequence and the comparison would
// fail.
TEST(ScriptEventRand, ValueIsDrawnOnceWhileTheLineIsMatched) {
    // The state has to be taken before the run, since the run's own draws move it on. The two
    // values are then predicted in the order in which the lines stand.
    RandomSequence expected(nextRandomState());
    const int first = expected.next();
    const int second = expected.next();
    const ScriptRun run = ScriptRun::ofScript(
        "Script\n@0 x.y = \"rand(1,6)\"\n@1 x.y = 0 to (rand(0,1,0.25)) in @1\nEnd\n");
    EXPECT_TRUE(run.result);
    // From 0 to 1 in steps of 0.25 there are five possible values, so the draw is reduced modulo
    // 5: a draw of 7 gives index 2, "0.5".
    const char* const quarters[] = {"0", "0.25", "0.5", "0.75", "1"};
    const std::string toValue = quarters[second % 5];
    // For rand(1,6) the draw is reduced modulo 6 and shifted by 1, so 10 becomes 5. The
    // parentheses around Lines keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(run.calls, (Lines{"setParameter(x, y, 0, " + std::to_string(first % 6 + 1) + ")",
                                "animateParameter(x, y, 1000, 0, 2000, " + toValue + ")"}));
}

TEST(ScriptEventRand, PipeOfAnEnableListMayBeDrawn) {
    RandomSequence expected(nextRandomState());
    // Both ends of rand(0,4) count, which makes five values: a draw of 13 gives pipe 3. The quoted
    // form stands first in the list, where a plain number would be read as the pipe.
    const int pipe = expected.next() % 5;
    const ScriptRun run = ScriptRun::ofScript("Script\n@0 enable (\"rand(0,4)\" a)\nEnd\n");
    EXPECT_EQ(run.calls, (Lines{"setObjectEnabled(a, 0, true, " + std::to_string(pipe) + ")"}));
}

}  // namespace

namespace {

TEST(WholeShow, EveryPhaseTurnsTheExampleShowIntoHostCalls) {
    // The show holds a single rand form, so one draw predicted from the state before the run is
    // enough. Another rand form placed ahead of it in the script would shift this value.
    const int draw = RandomSequence(nextRandomState()).next();
    // The header's 120 bpm halves the bar to 2000 ms for the later phases: #4.0 becomes 8000 and
    // #8.0 becomes 16000. Times with @ ignore the tempo, so the fade called at #8.0 ends 0.5 s
    // later, at 16500, and the show at 60000.
    const ScriptRun run = ScriptRun::of(
        "// a short show\nHeader\n  title = \"First light\"\n  music = data/music.ogg\n"
        "  bpm = 120\nEnd\n\nResources\n  logo = image (data/logo.png -repeat)\n"
        "  trail = buffer auto\nEnd\n\nObjects\n  back = layer (logo)\n  cam = camera ()\n"
        "  ship = 3ds (data/ship.3ds)\nEnd\n\nScript\n  @0 start\n  #0.0 pipe 0 = display\n"
        "  #0.0 pipe 1 = buffer 256\n  #0.0 enable (back)\n  #0.0 enable (1 ship)\n"
        "  #0.0 back.zoom = 100 to 200 in #4.0\n  #4.0 back.zoom = \"rand(50,150)\"\n"
        "  #6.0 reset (back)\n  #8.0 run (fade back.alpha)\n  #10.0 disable (back)\n"
        "  @60 end\nEnd\n\nSub:fade\n  @0 %0 = 1 to 0 in @0.5\nEnd\n",
        {ScriptRun::Header, ScriptRun::Resources, ScriptRun::Objects, ScriptRun::Script});
    EXPECT_TRUE(run.result);
    EXPECT_TRUE(run.errors.empty());
    // Calls follow the phases and, within each, the lines, with the sub-script's ramp standing
    // where its run line is. The automatic buffer asks for the display settings just before it is
    // declared. The drawn zoom covers 101 values from 50 to 150, so a draw of 300 gives 148.
    EXPECT_EQ(
        run.calls,
        (Lines{"setHeaderValue(Title, First light)", "setHeaderValue(Music, data/music.ogg)",
               "declareImage(logo, data/logo.png, 0x2601, 0x2901)", "displaySettings()",
               "declareBuffer(trail, 512, 0x2601, 0x2900)", "declareObject(back, layer, 1, [logo])",
               "declareObject(cam, camera, 0, [])", "declareObject(ship, 3ds, 1, [data/ship.3ds])",
               "setStartTime(0)", "setPipeRoute(0, 0, 0)", "setPipeRoute(0, 1, 256)",
               "setObjectEnabled(back, 0, true, 0)", "setObjectEnabled(ship, 0, true, 1)",
               "animateParameter(back, zoom, 0, 100, 8000, 200)",
               "setParameter(back, zoom, 8000, " + std::to_string(draw % 101 + 50) + ")",
               "resetObject(back, 12000)", "animateParameter(back, alpha, 16000, 1, 16500, 0)",
               "setObjectEnabled(back, 20000, false, 0)", "setEndTime(60000)"}));
}

}  // namespace
