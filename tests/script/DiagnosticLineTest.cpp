// Every diagnostic names the line to fix by its place in the file, counting every line,
// and a line inside a sub-script is followed by the run lines that led to it.
#include <gtest/gtest.h>

#include "script/ScriptParser.h"
#include "tests/script/ScriptRun.h"

namespace {

using Lines = std::vector<std::string>;

// One script with a single fault and the exact lines it must print. There is no field for the
// result, as the test expects every read to fail.
struct DiagnosticCase {
    // Ends up in the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // The one block that is read. The script may hold others, which then matter only because their
    // lines count.
    ScriptRun::Phase phase;
    Lines script;  // one entry per line of the file
    // The order is fixed: the message with its line number, the line as written, a hint if there
    // is one, then the callers from the innermost out.
    Lines errors;
};

const DiagnosticCase kCases[] = {
    {"BlankAndCommentLinesCount",
     ScriptRun::Script,
     {"// show", "", "Header", "title = t", "End", "", "Script", "// intro", "", "@0 start",
      "   // indented comment", "@1 x.y = 1 to", "End"},
     {"data/script.txt(12): Syntax error", "   @1 x.y = 1 to"}},
    {"HeaderLineAfterBlankAndCommentLines",
     ScriptRun::Header,
     {"Header", "title = \"x\"", "", "// tempo", "bpm = -1", "End"},
     {"data/script.txt(5): Invalid BPM count", "   bpm = -1"}},
    {"ObjectsBlockAfterTheOthers",
     ScriptRun::Objects,
     {"Script", "@0 start", "End", "", "Sub:s", "@0 x.y = 1", "End", "Objects", "a = camera ()", "",
      "b = layer", "End"},
     {"data/script.txt(11): Syntax error", "   b = layer",
      "   did you mean `b = layer ()`? the arguments go in parentheses, an empty pair when there "
      "are none"}},
    {"ScriptLineAfterCallsKeepsItsPlace",
     ScriptRun::Script,
     {"Sub:fade", "// fades %0", "@0 %0 = 1 to 0 in @1", "End", "", "Script",
      "@0 run (fade a.alpha)", "", "@2 run (fade b.alpha)", "@4 c.zoom =", "End"},
     {"data/script.txt(10): Syntax error", "   @4 c.zoom ="}},
    {"ScriptLineAfterANestedCall",
     ScriptRun::Script,
     {"Script", "@0 run (outer)", "// next", "@1 bad", "End", "Sub:outer", "@0 run (inner)", "End",
      "Sub:inner", "@0 start", "End"},
     {"data/script.txt(4): Syntax error", "   @1 bad"}},
    {"LineInsideASubScriptNamesItsCall",
     ScriptRun::Script,
     {"Script", "@0 start", "", "@1 run (pulse back.zoom 3)", "End", "", "Sub:pulse",
      "// %0 jumps to %1", "@0 %0 = %1", "@0.5 %0 = %1 to", "End"},
     {"data/script.txt(10): Syntax error", "   @0.5 %0 = %1 to",
      "   called from data/script.txt(4): @1 run (pulse back.zoom 3)"}},
    // The host refuses the second call's key; the chain names that call, not the first.
    {"RefusalThreeLevelsDownNamesEveryCall",
     ScriptRun::Script,
     {"Script", "@0 run (bar back.zoom)", "End", "Sub:bar", "#0.0 run (pulse %0 1)", "",
      "#0.1 run (pulse %0 2)", "End", "Sub:pulse", "@0 run (set %0 %1)", "End", "Sub:set",
      "// the value", "@0 %0 = %1", "End"},
     {"refused setParameter(back, zoom, 1000, 2)", "data/script.txt(14): Script error",
      "   @0 %0 = %1", "   called from data/script.txt(10): @0 run (set %0 %1)",
      "   called from data/script.txt(7): #0.1 run (pulse %0 2)",
      "   called from data/script.txt(2): @0 run (bar back.zoom)"}},
    // What to write instead belongs to the line; the calls that led to it come after.
    {"HintComesBeforeTheCalls",
     ScriptRun::Script,
     {"Script", "@0 run (pulse back.zoom)", "End", "Sub:pulse", "@0 %0=2", "End"},
     {"data/script.txt(5): Syntax error", "   @0 %0=2",
      "   did you mean `@0 %0 = 2`? blanks are needed around =",
      "   called from data/script.txt(2): @0 run (pulse back.zoom)"}},
    {"SubScriptNotFoundNamesTheRunLine",
     ScriptRun::Script,
     {"Script", "@0 run (a)", "End", "Sub:a", "", "@1 run (missing x)", "End"},
     {"data/script.txt(6): Sub script not found", "   @1 run (missing x)",
      "   called from data/script.txt(2): @0 run (a)"}},
    {"RecursionThroughTwoLevels",
     ScriptRun::Script,
     {"// recursion", "Header", "bpm = 120", "End", "", "Script", "@0 start", "@0 run (a)", "End",
      "Sub:a", "@0 run (b)", "End", "Sub:b", "@1 run (a)", "End"},
     {"data/script.txt(14): Illegal recursive call of sub script", "   @1 run (a)",
      "   called from data/script.txt(11): @0 run (b)",
      "   called from data/script.txt(8): @0 run (a)"}},
    {"UndeclaredParameterInAPassedOnCall",
     ScriptRun::Script,
     {"Script", "", "@0 run (outer back.alpha)", "End", "Sub:outer", "@0 run (inner %0)", "End",
      "Sub:inner", "@0 run (fade %1)", "End", "Sub:fade", "End"},
     {"data/script.txt(9): Parameter undeclared", "   @0 run (fade %1)",
      "   `%1` stands for nothing: the call passed 1 parameter, %0",
      "   called from data/script.txt(6): @0 run (inner %0)",
      "   called from data/script.txt(3): @0 run (outer back.alpha)"}},
};

// The last line gets an ending too, so entry i of the list is line i + 1 of the file under either
// ending.
std::string joined(const Lines& lines, const std::string& lineEnd) {
    std::string text;
    for (const std::string& line : lines) text += line + lineEnd;
    return text;
}

class DiagnosticLine : public testing::TestWithParam<DiagnosticCase> {};

TEST_P(DiagnosticLine, NamesThePlaceInTheFileWithLfAndCrLf) {
    const DiagnosticCase& c = GetParam();
    // Both endings must give the same messages: the carriage return may neither count as a line of
    // its own nor show up in the quoted text. Each pass gets a fresh host.
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        RecordingHost host;
        // Only the refusal row makes this exact call. The row that pulses back.zoom with 3 at the
        // same time differs in the value, so its first key goes through and it fails on its syntax
        // error as intended.
        host.refused = {"setParameter(back, zoom, 1000, 2)"};
        const ScriptRun run = ScriptRun::of(joined(c.script, lineEnd), {c.phase}, host);
        EXPECT_FALSE(run.result);
        // The row's name does not say which pass failed, so the message adds the line ending.
        EXPECT_EQ(run.errors, c.errors) << (lineEnd == "\n" ? "LF" : "CR LF");
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, DiagnosticLine, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DiagnosticCase>& info) {
                             return std::string(info.param.name);
                         });

// What a viewer needs to point at the line: the number the last diagnostic quoted.
TEST(LastErrorLine, IsTheQuotedLineOrZeroWithoutOne) {
    RecordingHost host;
    // The diagnostics are not compared here; the capture keeps them out of the test output and
    // must be closed at the end of the test.
    testing::internal::CaptureStderr();
    ScriptParser inSub(host);
    inSub.useScriptText("Script\n@0 run (s)\nEnd\nSub:s\n\n@1 bad\nEnd\n");
    EXPECT_FALSE(inSub.readScriptBlock());
    EXPECT_EQ(inSub.lastErrorLine(), 6);
    // Reading again with the same parser must clear the 6 left by the first read, because this
    // failure quotes no line.
    EXPECT_FALSE(inSub.readObjectsBlock());  // "Could not find Objects block ..."
    EXPECT_EQ(inSub.lastErrorLine(), 0);

    ScriptParser fresh(host);
    EXPECT_EQ(fresh.lastErrorLine(), 0);
    testing::internal::GetCapturedStderr();
}

}  // namespace
