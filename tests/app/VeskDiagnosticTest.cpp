// What the real engine prints about a broken script, line for line: the diagnostic as
// it has always been, then where a declaration stands, or what to write instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"

namespace {

using Lines = std::vector<std::string>;

const char* const kNone = "// -";

// Every script has the same shape, so each case's lines stand at fixed places: the extra
// Resources line at 6, the extra Objects line at 10, the two extra Script lines at 14 and
// 15, and the sub-script's line at 19.
struct Broken {
    const char* name;
    const char* resource = kNone;
    const char* object = kNone;
    const char* event = kNone;
    const char* laterEvent = kNone;
};

std::string scriptOf(const Broken& b) {
    return std::string("Header\ntitle = \"Diagnostics\"\nEnd\n") +  //
           "Resources\npic = image data/pic.png\n" + b.resource + "\nEnd\n" +
           "Objects\nback = layer (pic)\n" + b.object + "\nEnd\n" + "Script\n@0 enable (back)\n" +
           b.event + "\n" + b.laterEvent + "\n@0.2 end\nEnd\n" + "Sub:pulse\n@0 %0 = %1\nEnd\n";
}

struct EngineRun {
    int status = -1;
    Lines lines;
    int musicLines = 0;  // "Unable to play music: " and SDL's words, for a show that played
};

EngineRun runVesk(const Broken& b) {
    ShowFolder show;
    EXPECT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 255, 0, 0)));
    EXPECT_TRUE(show.write("data/text.3ds", "hello world, no model here"));
    EXPECT_TRUE(show.write("data/sans.ttf", fileBytes(VESK_SOURCE_DIR "/data/DejaVuSans.ttf")));
    EXPECT_TRUE(show.script(scriptOf(b)));
    const ProcessResult result =
        runProgram(VESK_ENGINE, {}, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
    EngineRun run;
    run.status = result.status;
    // A show without a music line cannot play one; SDL's reason differs between versions.
    for (const std::string& line : engineLines(result.err)) {
        if (line.rfind("Unable to play music: ", 0) == 0) {
            ++run.musicLines;
        } else {
            run.lines.push_back(line);
        }
    }
    return run;
}

struct DiagnosticCase {
    Broken script;
    int status;
    Lines lines;
};

// Images, buffers and objects that fail only print their lines: the show still plays
// and ends with status 0, and each line is followed by the declaration's place.
const DiagnosticCase kShowGoesOn[] = {
    {{"missing image", "gone = image data/gone.png"},
     0,
     {"Unable to load an image: Couldn't open data/gone.png",
      "   at data/script.txt(6): gone = image data/gone.png"}},
    {{"buffer of size 0", "tiny = buffer 0"},
     0,
     {"Buffer 'tiny' cannot have size 0, using 1", "   at data/script.txt(6): tiny = buffer 0"}},
    {{"unknown type", kNone, "sea = wave ()"},
     0,
     {"External plugins are not supported in this version (script tried to load wave as sea)",
      "   at data/script.txt(10): sea = wave ()"}},
    {{"type in upper case", kNone, "cam = Camera ()"},
     0,
     {"External plugins are not supported in this version (script tried to load Camera as "
      "cam)",
      "   did you mean `camera`? object types are lower case",
      "   at data/script.txt(10): cam = Camera ()"}},
    {{"missing model", kNone, "ship = 3ds (data/ship.3ds)"},
     0,
     {"data/ship.3ds could not be opened", "Could not load object 3ds as ship",
      "   at data/script.txt(10): ship = 3ds (data/ship.3ds)"}},
    {{"model that is no 3DS file", kNone, "ship = 3ds (data/text.3ds)"},
     0,
     {"data/text.3ds could not be opened",
      "   it is not a 3DS file (it does not begin with the 3DS main chunk, 4D4D)",
      "Could not load object 3ds as ship",
      "   at data/script.txt(10): ship = 3ds (data/text.3ds)"}},
    {{"layer of an undeclared image", kNone, "front = layer (ghost)"},
     0,
     {"Image 'ghost' not declared in Resources block",
      "   at data/script.txt(10): front = layer (ghost)"}},
    // A ramp from where the value is names the value it writes, not the one it starts
    // from, which the line that keyed it was named for.
    {{"align ramped from where it is", "sans = font data/sans.ttf", "ok = text (sans \"ok\")",
      "@0 ok.align = 2.5", "@0.1 ok.align = to 9 in @0.05"},
     0,
     {"Text align must be 0 (left), 1 (centre) or 2 (right), not 2.5",
      "   at data/script.txt(14): @0 ok.align = 2.5",
      "Text align must be 0 (left), 1 (centre) or 2 (right), not 9",
      "   at data/script.txt(15): @0.1 ok.align = to 9 in @0.05"}},
    {{"align ramped back from where it is", "sans = font data/sans.ttf", "ok = text (sans \"ok\")",
      "@0 ok.align = 2.5", "@0.1 ok.align = to 1 in @0.05"},
     0,
     {"Text align must be 0 (left), 1 (centre) or 2 (right), not 2.5",
      "   at data/script.txt(14): @0 ok.align = 2.5"}},
};

// Script errors stop the show with status 1; the two lines every script error has come
// first, unchanged.
const DiagnosticCase kShowStops[] = {
    {{"unknown switch", "logo = image (data/pic.png -Repeat)"},
     1,
     {"Unknown switch: -Repeat", "   at data/script.txt(6): logo = image (data/pic.png -Repeat)"}},
    {{"switch outside the group", "logo = image data/pic.png -repeat"},
     1,
     {"data/script.txt(6): Syntax error", "   logo = image data/pic.png -repeat",
      "   did you mean `logo = image (data/pic.png -repeat)`? switches go inside the "
      "parentheses, after the file name"}},
    {{"object without its group", kNone, "cam = camera"},
     1,
     {"data/script.txt(10): Syntax error", "   cam = camera",
      "   did you mean `cam = camera ()`? the arguments go in parentheses, an empty pair when "
      "there are none"}},
    {{"time without # or @", kNone, kNone, "0.5 back.alpha = 1"},
     1,
     {"data/script.txt(14): Syntax error", "   0.5 back.alpha = 1",
      "   did you mean `@0.5 back.alpha = 1` or `#0.5 back.alpha = 1`? a time begins with @ "
      "(seconds) or # (bars.beats)"}},
    {{"= without blanks", kNone, kNone, "@0 back.alpha=0.5"},
     1,
     {"data/script.txt(14): Syntax error", "   @0 back.alpha=0.5",
      "   did you mean `@0 back.alpha = 0.5`? blanks are needed around ="}},
    {{"decimal comma", kNone, kNone, "@0 back.alpha = 0,5"},
     1,
     {"data/script.txt(14): Syntax error", "   @0 back.alpha = 0,5",
      "   did you mean `@0 back.alpha = 0.5`? decimals take a point; a comma separates like a "
      "blank"}},
    {{"exponent", kNone, kNone, "@0 back.alpha = 8e-2"},
     1,
     {"data/script.txt(14): Syntax error", "   @0 back.alpha = 8e-2",
      "   did you mean `@0 back.alpha = 0.08`? numbers are written without an exponent"}},
    {{"unquoted rand", kNone, kNone, "@0 back.zoom = rand(2,4)"},
     1,
     {"data/script.txt(14): Syntax error", "   @0 back.zoom = rand(2,4)",
      "   did you mean `@0 back.zoom = \"rand(2,4)\"`? a rand form needs quotes to stay one "
      "value"}},
    {{"names without their group", kNone, kNone, "@0 enable back front"},
     1,
     {"data/script.txt(14): Syntax error", "   @0 enable back front",
      "   did you mean `@0 enable (back front)`? a list of names goes in parentheses"}},
    {{"call without its group", kNone, kNone, "@0 run pulse back.alpha 0.8"},
     1,
     {"data/script.txt(14): Syntax error", "   @0 run pulse back.alpha 0.8",
      "   did you mean `@0 run (pulse back.alpha 0.8)`? the sub-script and its parameters go "
      "in parentheses"}},
    {{"unknown event word", kNone, kNone, "@0 hide (back)"},
     1,
     {"data/script.txt(14): Syntax error", "   @0 hide (back)",
      "   `hide` is no event word; the events are enable, disable, reset, pipe, start, end "
      "and run, and target = value"}},
    {{"ramp without in", kNone, kNone, "@0 back.alpha = 0 to 1 @2"},
     1,
     {"data/script.txt(14): Syntax error", "   @0 back.alpha = 0 to 1 @2",
      "   did you mean `@0 back.alpha = 0 to 1 in @2`? a ramp reads target = FROM to TO in "
      "LENGTH"}},
    {{"ramp without to", kNone, kNone, "@0 back.alpha = 0 1 in @2"},
     1,
     {"data/script.txt(14): Syntax error", "   @0 back.alpha = 0 1 in @2",
      "   did you mean `@0 back.alpha = 0 to 1 in @2`? a ramp reads target = FROM to TO in "
      "LENGTH"}},
    {{"key before a ramp's end", kNone, kNone, "@1 back.alpha = 0 to 1 in @1",
      "@1.5 back.alpha = 0.5"},
     1,
     {"Script is not in time order",
      "   it is at 1500 ms, before the key at 2000 ms set by data/script.txt(14)",
      "data/script.txt(15): Script error", "   @1.5 back.alpha = 0.5"}},
    {{"ramp before a key", kNone, kNone, "@3 back.alpha = 1", "@1 back.alpha = 0 to 1 in @1"},
     1,
     {"Script is not in time order",
      "   it is at 1000 ms, before the key at 3000 ms set by data/script.txt(14)",
      "data/script.txt(15): Script error", "   @1 back.alpha = 0 to 1 in @1"}},
    // The key was set by the third run of line 14; the line the sub-script's line 19 was
    // called from is named with it.
    {{"key of a repeated run", kNone, kNone, "@0 run (pulse back.alpha 1) every @1 times 3",
      "@1.2 back.alpha = 0"},
     1,
     {"Script is not in time order",
      "   it is at 1200 ms, before the key at 2000 ms set by data/script.txt(19), called from "
      "data/script.txt(14)",
      "data/script.txt(15): Script error", "   @1.2 back.alpha = 0"}},
    {{"parameter the call did not pass", kNone, kNone, "@0 run (pulse back.alpha)"},
     1,
     {"data/script.txt(19): Parameter undeclared", "   @0 %0 = %1",
      "   `%1` stands for nothing: the call passed 1 parameter, %0",
      "   called from data/script.txt(14): @0 run (pulse back.alpha)"}},
};

TEST(VeskDiagnostics, DeclarationsThatFailNameTheirLineAndTheShowGoesOn) {
    for (const DiagnosticCase& c : kShowGoesOn) {
        const EngineRun run = runVesk(c.script);
        EXPECT_EQ(run.status, c.status) << c.script.name;
        EXPECT_EQ(run.lines, c.lines) << c.script.name;
        EXPECT_EQ(run.musicLines, 1) << c.script.name;
    }
}

TEST(VeskDiagnostics, ScriptErrorsSayWhatToWriteInstead) {
    for (const DiagnosticCase& c : kShowStops) {
        const EngineRun run = runVesk(c.script);
        EXPECT_EQ(run.status, c.status) << c.script.name;
        EXPECT_EQ(run.lines, c.lines) << c.script.name;
        EXPECT_EQ(run.musicLines, 0) << c.script.name;
    }
}

// The shape itself is sound: with no extra line, the show plays without a word but the
// music line.
TEST(VeskDiagnostics, TheScriptAroundTheCasesIsQuiet) {
    const EngineRun run = runVesk(Broken{"nothing broken"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.lines, Lines{});
    EXPECT_EQ(run.musicLines, 1);
}

}  // namespace
