// Input no show should hold, each with the behaviour the reader gives it: a defined
// result and at most one diagnostic, never a crash.
#include <gtest/gtest.h>

#include "script/ScriptParser.h"
#include "tests/script/ScriptRun.h"

namespace {

using Lines = std::vector<std::string>;

// Both lines run far past the length in the test's name, and the whole text is compared, so a cut
// at any buffer size would show up either in the title the host gets or in the echoed script line.
// The bad line is the fifth of the file, which also proves that the long title still counts as one
// line.
TEST(BadInput, LineLongerThan1999CharactersIsReadWhole) {
    const std::string title(5000, 't');
    const std::string bad = "@1 " + std::string(3000, 'x');
    const ScriptRun run =
        ScriptRun::of("Header\ntitle = " + title + "\nEnd\nScript\n" + bad + "\nEnd\n",
                      {ScriptRun::Header, ScriptRun::Script});
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls, (Lines{"setHeaderValue(Title, " + title + ")"}));
    EXPECT_EQ(run.errors, (Lines{"data/script.txt(5): Syntax error", "   " + bad}));
}

TEST(BadInput, NulBytesAreOrdinaryCharacters) {
    // The count constructor is needed here: a std::string made from the literal "\0" would stop at
    // the terminator and come out empty, and the test would then hold no NUL at all.
    const std::string nul(1, '\0');
    const ScriptRun run = ScriptRun::of("Header" + nul + "\nHeader\ntitle = a" + nul +
                                            "b\nEnd\nScript\n@1 x.y = 1\n@2 " + nul + "\nEnd\n",
                                        {ScriptRun::Header, ScriptRun::Script});
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls,
              (Lines{"setHeaderValue(Title, a" + nul + "b)", "setParameter(x, y, 1000, 1)"}));
    EXPECT_EQ(run.errors, (Lines{"data/script.txt(7): Syntax error", "   @2 " + nul}));
}

TEST(BadInput, BinaryGarbageIsASyntaxErrorOrNoBlock) {
    std::string garbage;
    // Since 7919 is odd, the products step through all 256 byte values before they repeat, so the
    // 512 bytes hold each value exactly twice, line feeds and NULs included. The same bytes come
    // out on every run.
    for (int i = 0; i < 512; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    const ScriptRun outside = ScriptRun::ofScript(garbage);
    EXPECT_FALSE(outside.result);
    EXPECT_EQ(outside.errors, (Lines{"Could not find Script block from data/script.txt"}));

    // Here the same bytes sit inside a block, so a line of them has to be refused as an event
    // line. Just the start of the message is compared, and the size check comes first with ASSERT
    // because errors[0] must exist.
    const ScriptRun inside = ScriptRun::ofScript("Script\n" + garbage + "\nEnd\n");
    EXPECT_FALSE(inside.result);
    ASSERT_EQ(inside.errors.size(), 2u);
    EXPECT_EQ(inside.errors[0].rfind("data/script.txt(", 0), 0u) << inside.errors[0];
    EXPECT_TRUE(inside.calls.empty());
}

// Zero is the result even for rand(1,6,0), where it lies outside the range from 1 to 6. The lines
// count as good: the read succeeds and both keys reach the host.
TEST(BadInput, RandWithStepZeroGivesZero) {
    const ScriptRun run =
        ScriptRun::ofScript("Script\n@0 x.y = \"rand(1,6,0)\"\n@0 x.z = \"rand(0,0,0)\"\nEnd\n");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.calls, (Lines{"setParameter(x, y, 0, 0)", "setParameter(x, z, 0, 0)"}));
}

// With no tempo a bar has no finite length, so #0.0 stays at 0 while #1.0 and the duration #1 both
// become 4294967295, the largest 32-bit time. Times in seconds do not depend on the tempo, so @2
// is still 2000. The calls follow the order of the lines, not of their times.
TEST(BadInput, TempoZeroKeepsBarZeroAndSendsLaterBarsToTheLastMillisecond) {
    const ScriptRun run = ScriptRun::of(
        "Header\nbpm = 0\nEnd\nScript\n#0.0 x.y = 1\n#0.0 x.z = 0 to 1 in #1\n@2 x.w = 3\n"
        "#1.0 x.y = 2\nEnd\n",
        {ScriptRun::Header, ScriptRun::Script});
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.calls,
              (Lines{"setParameter(x, y, 0, 1)", "animateParameter(x, z, 0, 0, 4294967295, 1)",
                     "setParameter(x, w, 2000, 3)", "setParameter(x, y, 4294967295, 2)"}));
}

// Seconds become milliseconds: 4000000 gives 4000000000, which still fits, while 4294968 gives
// 4294968000, which is 705 over the top and is held at 4294967295. The fade starts at 1000 and its
// end is held at the same top value; a sum that wrapped would end before it began.
TEST(BadInput, TimesSaturateToTheThirtyTwoBitShowTime) {
    const ScriptRun run = ScriptRun::ofScript(
        "Script\n@4000000 start\n@99999999999 end\n@1 x.y = 0 to 1 in @99999999999\n"
        "@4294968 x.z = 1\nEnd\n");
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.calls, (Lines{"setStartTime(4000000000)", "setEndTime(4294967295)",
                                "animateParameter(x, y, 1000, 0, 4294967295, 1)",
                                "setParameter(x, z, 4294967295, 1)"}));
}

// At the top level @-1 becomes 0. A fade lasting @-1 ends where it starts, at 2000, so it acts as
// a jump. In the sub-script called at 10 seconds, @-1 gives 9000, but @-20 would give -10000 and
// is clamped to 0, so the clamp has to follow the addition of the call's time.
TEST(BadInput, NegativeTimesClampToZeroAndNegativeDurationsJump) {
    const ScriptRun run = ScriptRun::ofScript(
        "Script\n@-1 x.y = 1\n@-1 start\n@2 x.y = 0 to 1 in @-1\n@10 run (s)\nEnd\n"
        "Sub:s\n@-1 x.z = 5\n@-20 x.w = 6\nEnd\n");
    EXPECT_TRUE(run.result);
    // Inside a sub-script a negative time is relative to the call and stays useful.
    EXPECT_EQ(run.calls, (Lines{"setParameter(x, y, 0, 1)", "setStartTime(0)",
                                "animateParameter(x, y, 2000, 0, 2000, 1)",
                                "setParameter(x, z, 9000, 5)", "setParameter(x, w, 0, 6)"}));
}

TEST(BadInput, HugeNumbersStayDefined) {
    // At 400 digits the number is beyond int and also beyond double, whose largest value has 309
    // digits. Whole-number fields therefore stop at the limits of int, while the parameter value
    // becomes inf. As an index after %, it names a parameter that the call never passed, which is
    // the one error; the calls made before that line stand.
    const std::string big(400, '9');
    const ScriptRun run = ScriptRun::ofScript(
        "Script\n@0 pipe " + big + " = buffer " + big + "\n@0 enable (-" + big +
        " a)\n@0 x.y = " + big + "\n@0 run (f)\nEnd\nSub:f\n@0 %" + big + " = 1\nEnd\n");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls,
              (Lines{"setPipeRoute(0, 2147483647, 2147483647)",
                     "setObjectEnabled(a, 0, true, -2147483648)", "setParameter(x, y, 0, inf)"}));
    EXPECT_EQ(run.errors,
              (Lines{"data/script.txt(8): Parameter undeclared", "   @0 %" + big + " = 1",
                     "   `%" + big + "` stands for nothing: the call passed no parameters",
                     "   called from data/script.txt(5): @0 run (f)"}));
}

// The script does hold a block with an empty name, yet the empty call must not match it:
// setEndTime is absent from the calls.
TEST(BadInput, RunWithEmptyCallListIsASubScriptNotFound) {
    const ScriptRun run =
        ScriptRun::ofScript("Script\n@0 start\n@1 run ()\nEnd\nSub:\n@0 end\nEnd\n");
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls, (Lines{"setStartTime(0)"}));
    // No lookup happens, so the line shown is the run line itself.
    EXPECT_EQ(run.errors, (Lines{"data/script.txt(3): Sub script not found", "   @1 run ()"}));
}

std::string chainOf(int levels) {
    std::string script = "Script\n@0 run (s0)\nEnd\n";
    for (int i = 0; i < levels; ++i) {
        script += "Sub:s" + std::to_string(i) + "\n";
        script += i + 1 < levels ? "@0 run (s" + std::to_string(i + 1) + ")\n" : "@1 start\n";
        script += "End\n";
    }
    return script;
}

// A chain of 100 levels, s0 to s99, still runs to its end; one more is refused. The long chain
// stops when s99 tries to run s100, and the trace then lists 100 callers: the run lines of s98
// down to s0, and the one in the Script block.
TEST(BadInput, DeepChainOfSubScriptsStopsAtTheNestingLimit) {
    const ScriptRun deepest = ScriptRun::ofScript(chainOf(100));
    EXPECT_TRUE(deepest.result);
    EXPECT_EQ(deepest.calls, (Lines{"setStartTime(1000)"}));

    const ScriptRun tooDeep = ScriptRun::ofScript(chainOf(5000));
    EXPECT_FALSE(tooDeep.result);
    EXPECT_TRUE(tooDeep.calls.empty());
    // s99, the hundredth level, has its name line at 301 and its run line at 302; each
    // level above it adds its own run line, three lines up.
    ASSERT_EQ(tooDeep.errors.size(), 2u + 100u);
    EXPECT_EQ(tooDeep.errors[0], "data/script.txt(302): Sub scripts nested too deeply");
    EXPECT_EQ(tooDeep.errors[1], "   @0 run (s100)");
    EXPECT_EQ(tooDeep.errors[2], "   called from data/script.txt(299): @0 run (s99)");
    EXPECT_EQ(tooDeep.errors.back(), "   called from data/script.txt(2): @0 run (s0)");
}

// Every level runs the next one twice: 40 levels stand for 2^40 event lines.
std::string doublingChain() {
    std::string script = "Script\n@0 start\n@0 run (s0 x.y)\nEnd\n";
    // Together with s40 this makes 41 levels, below the nesting limit of 100, so it is the number
    // of lines and not the depth that gets the script refused.
    for (int i = 0; i < 40; ++i) {
        const std::string next = "@0 run (s" + std::to_string(i + 1) + " %0)\n";
        script += "Sub:s" + std::to_string(i) + "\n" + next + next + "End\n";
    }
    script += "Sub:s40\n@0 %0 = 1\nEnd\n";
    return script;
}

TEST(BadInput, ExponentialExpansionIsRefusedBeforeItRuns) {
    const ScriptRun run = ScriptRun::ofScript(doublingChain());
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls, (Lines{"setStartTime(0)"}));
    EXPECT_EQ(run.errors,
              (Lines{"data/script.txt(3): Script expands to more than 10000000 event lines"}));
}

// Script block lines 2 to 4; f expands to 4 lines (its own two and g's two), so the
// Script block expands to 1 + (1 + 4) + (1 + 4) = 11 lines.
const char kElevenLines[] =
    "Script\n@0 start\n@1 run (f)\n\n@2 run (f)\nEnd\n"
    "Sub:f\n@0 x.a = 1\n@0 run (g)\nEnd\nSub:g\n@0 x.b = 1\n// c\n@0 x.c = 1\nEnd\n";

// Reads the Script block under the given limit and hands back its result; the host keeps the calls
// and errors receives the diagnostics split into lines. The limit must be set before the read. The
// capture has to be closed after each read, because googletest allows one stderr capture at a
// time.
bool readWithLimit(const std::string& script, int64_t limit, RecordingHost& host, Lines& errors) {
    ScriptParser parser(host);
    parser.useScriptText(script);
    parser.setExpansionLimit(limit);
    testing::internal::CaptureStderr();
    const bool result = parser.readScriptBlock();
    errors = splitLines(testing::internal::GetCapturedStderr());
    return result;
}

TEST(BadInput, ExpansionLimitCountsEveryEventLineOfEveryLevel) {
    RecordingHost fits;
    Lines errors;
    EXPECT_TRUE(readWithLimit(kElevenLines, 11, fits, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(fits.calls.size(), 7u);

    RecordingHost over;
    EXPECT_FALSE(readWithLimit(kElevenLines, 10, over, errors));
    // The call that would pass the limit never starts; the one before it ran whole.
    EXPECT_EQ(over.calls, (Lines{"setStartTime(0)", "setParameter(x, a, 1000, 1)",
                                 "setParameter(x, b, 1000, 1)", "setParameter(x, c, 1000, 1)"}));
    EXPECT_EQ(errors, (Lines{"data/script.txt(5): Script expands to more than 10 event lines"}));
}

// A repeated line costs one event line for each repeat, here 4, with nothing added for the line
// itself. Under a limit of 3 it is refused whole, so not even the first three repeats reach the
// host.
TEST(BadInput, RepeatThatExpandsToExactlyTheLimitIsAccepted) {
    const char script[] = "Script\n@0 x.a = 1 every @1 times 4\nEnd\n";
    RecordingHost fits;
    Lines errors;
    EXPECT_TRUE(readWithLimit(script, 4, fits, errors));
    EXPECT_EQ(fits.calls.size(), 4u);
    EXPECT_TRUE(errors.empty());
    RecordingHost over;
    EXPECT_FALSE(readWithLimit(script, 3, over, errors));
    EXPECT_TRUE(over.calls.empty());
}

// s's line becomes a run line only once %0 is replaced; it is sized before it runs all the
// same, so none of g's lines reach the host.
TEST(BadInput, RunPassedAsAParameterIsSizedBeforeItRuns) {
    RecordingHost host;
    Lines errors;
    EXPECT_FALSE(
        readWithLimit("Script\n@0 x.a = 1\n@1 run (s run)\nEnd\nSub:s\n@0 %0 (g)\nEnd\n"
                      "Sub:g\n@0 x.b = 1\n@0 x.c = 1\n@0 x.d = 1\n@0 x.e = 1\nEnd\n",
                      5, host, errors));
    EXPECT_EQ(host.calls, (Lines{"setParameter(x, a, 0, 1)"}));
    EXPECT_EQ(errors, (Lines{"data/script.txt(3): Script expands to more than 5 event lines"}));
}

TEST(BadInput, ExpansionLimitAlsoBoundsTheScriptBlockItself) {
    RecordingHost host;
    Lines errors;
    EXPECT_FALSE(readWithLimit("Script\n@0 x.a = 1\n@0 x.b = 1\n\n@0 x.c = 1\n@0 x.d = 1\nEnd\n", 3,
                               host, errors));
    EXPECT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(errors, (Lines{"data/script.txt(6): Script expands to more than 3 event lines"}));
}

}  // namespace
