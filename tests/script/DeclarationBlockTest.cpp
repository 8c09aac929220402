// The Header, Resources and Objects blocks: one host call per line, and their refusals.
#include <gtest/gtest.h>

#include "tests/script/ScriptRun.h"

namespace {

using Lines = std::vector<std::string>;

// One row of the table: a single block, the host calls it must lead to and the lines it must
// print. Both lists are compared whole and in order, so an extra call or message fails the row as
// surely as a missing one.
struct BlockCase {
    // Becomes part of the test's name, so it has to be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Picks both the name line written above the block and the one block that is read.
    ScriptRun::Phase phase;
    const char* block;  // the lines between the name line (line 1) and "End"
    // A line the parser rejects makes this false. A declaration that the host refuses does not:
    // its message is printed and the read goes on.
    bool result;
    // Holds the calls made before a rejected line too, since they are not taken back, as well as
    // calls that the host refused.
    Lines calls;
    Lines errors;
};

// The text must be the exact name line that opens the block for that phase, as the reader finds
// the block by it.
std::string blockName(ScriptRun::Phase phase) {
    switch (phase) {
        case ScriptRun::Header:
            return "Header";
        case ScriptRun::Resources:
            return "Resources";
        case ScriptRun::Objects:
            return "Objects";
        case ScriptRun::Script:
            return "Script";
    }
    // Reached only if the phase is none of the four above. It also gives the function a value on
    // every path, as an enum variable may hold other values.
    return "";
}

// Some rules show only when rows are compared. Of two switches for the same setting the last wins:
// -nearest -linear gives 0x2601, the same as no switch. An auto buffer asks the host for
// displaySettings() just before it is declared. The size word of buffer w reads as 0 and passes,
// and so do bpm = 0 and bpm = fast. A bpm line makes no host call. A quoted name with a blank
// survives in a group only when a switch follows it; alone it is split and its second half is
// taken for a switch.
const BlockCase kCases[] = {
    {"HeaderKeys",
     ScriptRun::Header,
     "title = \"First light\"\nmusic = data/music.ogg\nfullscreen = no\ntitle = second\n",
     true,
     {"setHeaderValue(Title, First light)", "setHeaderValue(Music, data/music.ogg)",
      "setHeaderValue(Fullscreen, no)", "setHeaderValue(Title, second)"},
     {}},
    {"HeaderBpmZeroAndWordPass",
     ScriptRun::Header,
     "bpm = 0\nbpm = fast\nbpm = 120\n",
     true,
     {},
     {}},
    {"HeaderSizes",
     ScriptRun::Header,
     "size = 1280x720\nsize = 1x8192\nsize = 8192x1\n",
     true,
     {"setHeaderValue(Size, 1280x720)", "setHeaderValue(Size, 1x8192)", "setHeaderValue(Size, 8192x1)"},
     {}},
    {"HeaderSizeZero",
     ScriptRun::Header,
     "title = a\nsize = 0x600\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size 0x600: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = 0x600"}},
    {"HeaderSizeOneNumber",
     ScriptRun::Header,
     "title = a\nsize = 1920\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size 1920: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = 1920"}},
    {"HeaderSizeTooLarge",
     ScriptRun::Header,
     "title = a\nsize = 99999x99999\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size 99999x99999: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = 99999x99999"}},
    {"HeaderSizeNegative",
     ScriptRun::Header,
     "title = a\nsize = -1x5\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size -1x5: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = -1x5"}},
    {"HeaderSizeMissingHeight",
     ScriptRun::Header,
     "title = a\nsize = 1920x\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size 1920x: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = 1920x"}},
    {"HeaderSizeOverTheLimit",
     ScriptRun::Header,
     "title = a\nsize = 8193x600\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size 8193x600: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = 8193x600"}},
    {"HeaderSizeCapitalX",
     ScriptRun::Header,
     "title = a\nsize = 1920X1080\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size 1920X1080: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = 1920X1080"}},
    {"HeaderSizeFraction",
     ScriptRun::Header,
     "title = a\nsize = 1920.5x1080\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size 1920.5x1080: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = 1920.5x1080"}},
    {"HeaderSizeTwoCrosses",
     ScriptRun::Header,
     "title = a\nsize = 1x2x3\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size 1x2x3: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = 1x2x3"}},
    // Blanks around the x make three tokens, which no header line form takes; the size
    // is still named as what it is.
    {"HeaderSizeWithBlanks",
     ScriptRun::Header,
     "title = a\nsize = 1280 x 720\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid size 1280 x 720: a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720", "   size = 1280 x 720"}},
    {"HeaderNegativeBpm",
     ScriptRun::Header,
     "title = a\nbpm = -10\ntitle = b\n",
     false,
     {"setHeaderValue(Title, a)"},
     {"data/script.txt(3): Invalid BPM count", "   bpm = -10"}},
    {"HeaderUnknownKeyIsCaseSensitive",
     ScriptRun::Header,
     "Title = x\n",
     false,
     {},
     {"data/script.txt(2): Undeclared identifier", "   Title = x",
      "   did you mean `title = x`? `Title` is no header key"}},
    {"HeaderOneToken",
     ScriptRun::Header,
     "\n\ntitle=x\n",
     false,
     {},
     {"data/script.txt(4): Syntax error", "   title=x",
      "   did you mean `title = x`? blanks are needed around ="}},
    {"HeaderValueWithBlanksNeedsQuotes",
     ScriptRun::Header,
     "title = First light\n",
     false,
     {},
     {"data/script.txt(2): Syntax error", "   title = First light"}},

    {"ResourcesSwitchesAndDefaults",
     ScriptRun::Resources,
     "logo = image data/logo.png\nstars = image (data/stars.png -repeat -nearest)\n"
     "s2 = image (s.png -nearest -linear)\ntrail = buffer auto\n"
     "small = buffer (128 -nearest -clamp)\nt = buffer (auto -repeat)\nb = buffer 100\n"
     "w = buffer word\nq = image (\"my file.png\" -repeat)\n",
     true,
     {"declareImage(logo, data/logo.png, 0x2601, 0x2900)",
      "declareImage(stars, data/stars.png, 0x2600, 0x2901)",
      "declareImage(s2, s.png, 0x2601, 0x2900)", "displaySettings()",
      "declareBuffer(trail, 512, 0x2601, 0x2900)", "declareBuffer(small, 128, 0x2600, 0x2900)",
      "displaySettings()", "declareBuffer(t, 512, 0x2601, 0x2901)",
      "declareBuffer(b, 100, 0x2601, 0x2900)", "declareBuffer(w, 0, 0x2601, 0x2900)",
      "declareImage(q, my file.png, 0x2601, 0x2901)"},
     {}},
    {"ResourcesSwitchOutsideTheGroup",
     ScriptRun::Resources,
     "logo = image data/logo.png -repeat\n",
     false,
     {},
     {"data/script.txt(2): Syntax error", "   logo = image data/logo.png -repeat",
      "   did you mean `logo = image (data/logo.png -repeat)`? switches go inside the "
      "parentheses, after the file name"}},
    {"ResourcesUnknownSwitchIsAPlainLine",
     ScriptRun::Resources,
     "a = image a.png\nlogo = image (data/logo.png -Repeat)\nb = image b.png\n",
     false,
     {"declareImage(a, a.png, 0x2601, 0x2900)"},
     {"Unknown switch: -Repeat", "   at data/script.txt(3): logo = image (data/logo.png -Repeat)"}},
    {"ResourcesSwitchCheckedBeforeTheForm",
     ScriptRun::Resources,
     "x = texture (a.png -bad)\n",
     false,
     {},
     {"Unknown switch: -bad", "   at data/script.txt(2): x = texture (a.png -bad)"}},
    {"ResourcesWrongForm",
     ScriptRun::Resources,
     "x = texture (a.png)\n",
     false,
     {},
     {"data/script.txt(2): Syntax error", "   x = texture (a.png)"}},
    {"ResourcesQuotedNameIsSplitAgain",
     ScriptRun::Resources,
     "a = image \"my file.png\"\n",
     false,
     {},
     {"Unknown switch: file.png", "   at data/script.txt(2): a = image \"my file.png\""}},
    {"ResourcesQuotedNameAloneInAGroupIsSplitAgain",
     ScriptRun::Resources,
     "a = image (\"my file.png\")\n",
     false,
     {},
     {"Unknown switch: file.png", "   at data/script.txt(2): a = image (\"my file.png\")"}},
    {"ResourcesShortLine",
     ScriptRun::Resources,
     "a = image\n",
     false,
     {},
     {"data/script.txt(2): Syntax error", "   a = image"}},
    {"ResourcesRefusedImageGoesOn",
     ScriptRun::Resources,
     "bad = image gone.png\nok = buffer 8\n",
     true,
     {"declareImage(bad, gone.png, 0x2601, 0x2900)", "declareBuffer(ok, 8, 0x2601, 0x2900)"},
     {"refused declareImage(bad, gone.png, 0x2601, 0x2900)",
      "   at data/script.txt(2): bad = image gone.png"}},

    {"ObjectsArgumentForms",
     ScriptRun::Objects,
     "back = layer (logo stars)\ncam = camera ()\nship = 3ds(data/ship.3ds)\n"
     "front = layer \"logo stars\"\nsolo = layer logo\n",
     true,
     {"declareObject(back, layer, 2, [logo, stars])", "declareObject(cam, camera, 0, [])",
      "declareObject(ship, 3ds, 1, [data/ship.3ds])",
      "declareObject(front, layer, 2, [logo, stars])", "declareObject(solo, layer, 1, [logo])"},
     {}},
    // A font line takes the usual group; an escaped n of an Objects line breaks a text's
    // line, while a Resources line keeps dropping it.
    {"ResourcesFont",
     ScriptRun::Resources,
     "sans = font data/sans.ttf\nmono = font (\"data/my mono.ttf\" -linear)\nx = font (a\\nb.ttf)\n",
     true,
     {"declareFont(sans, data/sans.ttf)", "declareFont(mono, data/my mono.ttf)",
      "declareFont(x, ab.ttf)"},
     {}},
    {"ObjectsTextWithLineBreaks",
     ScriptRun::Objects,
     "t = text (sans \"one\\ntwo\")\nu = text (sans \"\\nunder\")\n",
     true,
     {"declareObject(t, text, 2, [sans, one\ntwo])", "declareObject(u, text, 2, [sans, \nunder])"},
     {}},
    {"ObjectsMissingGroup",
     ScriptRun::Objects,
     "cam = camera\n",
     false,
     {},
     {"data/script.txt(2): Syntax error", "   cam = camera",
      "   did you mean `cam = camera ()`? the arguments go in parentheses, an empty pair when "
      "there are none"}},
    {"ObjectsRefusedObjectGoesOn",
     ScriptRun::Objects,
     "x = teapot ()\ny = camera ()\n",
     true,
     {"declareObject(x, teapot, 0, [])", "declareObject(y, camera, 0, [])"},
     {"refused declareObject(x, teapot, 0, [])", "   at data/script.txt(2): x = teapot ()"}},
};

// Adds nothing to the googletest base; it exists to tie the test body below to the rows of the
// table.
class DeclarationBlock : public testing::TestWithParam<BlockCase> {};

// Runs once per row, with a host of its own, so no calls or refusals carry over from one row to
// the next.
TEST_P(DeclarationBlock, MakesTheseCallsAndPrintsTheseLines) {
    const BlockCase& c = GetParam();
    RecordingHost host;
    // A refusal is matched by the full text of the call as the host records it, so these strings
    // must stay equal to those in the two rows whose names end in GoesOn. The other rows never
    // make these calls, so every row can share the same list.
    host.refused = {"declareImage(bad, gone.png, 0x2601, 0x2900)",
                    "declareObject(x, teapot, 0, [])"};
    const std::string script = blockName(c.phase) + "\n" + c.block + "End\n";
    // Only the row's own phase is read, so a Resources or Objects row needs no Header before it.
    const ScriptRun run = ScriptRun::of(script, {c.phase}, host);
    // These are EXPECT checks, so a failing row shows its result, calls and messages together,
    // which helps to tell a wrong message from a line that was read differently.
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.calls, c.calls);
    EXPECT_EQ(run.errors, c.errors);
}

// Lines is here only the prefix of the test names, not the type of the same name. With the
// function below, a row runs as
// Lines/DeclarationBlock.MakesTheseCallsAndPrintsTheseLines/HeaderKeys, and a single row can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Lines, DeclarationBlock, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BlockCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(HeaderBlock, BpmSetsTheTempoOfLaterBarTimes) {
    const ScriptRun run = ScriptRun::of(
        "Header\nbpm = 120\nEnd\nScript\n#1.0 x.zoom = 0 to 10 in #0.2\n#1.2 end\nEnd\n",
        {ScriptRun::Header, ScriptRun::Script});
    EXPECT_TRUE(run.result);
    EXPECT_EQ(run.calls,
              (Lines{"animateParameter(x, zoom, 2000, 0, 3000, 10)", "setEndTime(3000)"}));
}

}  // namespace
