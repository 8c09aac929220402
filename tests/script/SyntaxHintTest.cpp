// The third line of a syntax error: the nearest form of the block, as the line to write
// instead, and nothing for lines too far from any form to guess.
#include <gtest/gtest.h>

#include <string>

#include "script/NextRandom.h"
#include "script/SyntaxHint.h"

namespace {

struct HintCase {
    const char* line;
    const char* hint;  // "" for none
};

const HintCase kEventHints[] = {
    // A number where the time belongs.
    {"4 start",
     "did you mean `@4 start` or `#4.0 start`? a time begins with @ (seconds) or # "
     "(bars.beats)"},
    {"0.5 enable (back)",
     "did you mean `@0.5 enable (back)` or `#0.5 enable (back)`? a time "
     "begins with @ (seconds) or # (bars.beats)"},
    // Blanks around "=", wherever the equals sign is glued.
    {"@1 sea.alpha=0.5", "did you mean `@1 sea.alpha = 0.5`? blanks are needed around ="},
    {"@1 sea.alpha= 0.5", "did you mean `@1 sea.alpha = 0.5`? blanks are needed around ="},
    {"@1 sea.alpha =0.5", "did you mean `@1 sea.alpha = 0.5`? blanks are needed around ="},
    {"#0 pipe 2=display", "did you mean `#0 pipe 2 = display`? blanks are needed around ="},
    // A decimal comma, in a value or a time.
    {"@1 sea.alpha = 0,5",
     "did you mean `@1 sea.alpha = 0.5`? decimals take a point; a comma separates like a blank"},
    {"@0,5 start",
     "did you mean `@0.5 start`? decimals take a point; a comma separates like a blank"},
    {"#0 x.zoom = 1,5 to 2 in #1",
     "did you mean `#0 x.zoom = 1.5 to 2 in #1`? decimals take a point; a comma separates "
     "like a blank"},
    // Exponents.
    {"@1 sea.alpha = 8e-2",
     "did you mean `@1 sea.alpha = 0.08`? numbers are written without an exponent"},
    {"@1 sea.zoom = 1E3",
     "did you mean `@1 sea.zoom = 1000`? numbers are written without an exponent"},
    // An unquoted rand form; quoted or grouped it is fine and never reaches a hint.
    {"@1 x.zoom = rand(2,4)",
     "did you mean `@1 x.zoom = \"rand(2,4)\"`? a rand form needs quotes to stay one value"},
    {"@1 x.zoom = rand(2,4) to 1 in @1",
     "did you mean `@1 x.zoom = \"rand(2,4)\" to 1 in @1`? a rand form needs quotes to stay "
     "one value"},
    // Lists without their group; the repeat clause stays outside.
    {"#0 enable cam truck",
     "did you mean `#0 enable (cam truck)`? a list of names goes in parentheses"},
    {"#0 disable 2 cam truck",
     "did you mean `#0 disable (2 cam truck)`? a list of names goes in parentheses"},
    {"#0 run flash 0.8",
     "did you mean `#0 run (flash 0.8)`? the sub-script and its parameters go in parentheses"},
    {"#0 run flash \"rand(1,2)\" every #1 times 4",
     "did you mean `#0 run (flash \"rand(1,2)\") every #1 times 4`? the sub-script and its "
     "parameters go in parentheses"},
    // Event words.
    {"#0 hide (x)",
     "`hide` is no event word; the events are enable, disable, reset, pipe, "
     "start, end and run, and target = value"},
    {"#0 Enable (x)", "did you mean `#0 enable (x)`? event words are lower case"},
    {"#0 END", "did you mean `#0 end`? event words are lower case"},
    {"#0 back.zoom 2", "did you mean `#0 back.zoom = 2`? a value is set with target = value"},
    // Lines that follow the music without their end.
    {"#0 x.zoom = 1 to 2 by bass",
     "a line that follows the music reads TIME target = LOW to HIGH by LEVEL until TIME"},
    {"#0 x.zoom = 1 to 2 by bass for #4",
     "a line that follows the music reads TIME target = LOW to HIGH by LEVEL until TIME"},
    // Ramps without a keyword.
    {"#0 x.zoom = 1 to 2 #4",
     "did you mean `#0 x.zoom = 1 to 2 in #4`? a ramp reads target = FROM to TO in LENGTH"},
    {"#0 x.zoom = 1 2 in #4",
     "did you mean `#0 x.zoom = 1 to 2 in #4`? a ramp reads target = FROM to TO in LENGTH"},
    {"#0 x.zoom = to 2 #4",
     "did you mean `#0 x.zoom = to 2 in #4`? a ramp reads target = FROM to TO in LENGTH"},
    {"#0 x.zoom = 2 in #4",
     "did you mean `#0 x.zoom = to 2 in #4`? a ramp reads target = FROM to TO in LENGTH"},
    {"#0 x.zoom = 1 to 2 #4 using out.back",
     "did you mean `#0 x.zoom = 1 to 2 in #4 using out.back`? a ramp reads target = FROM to "
     "TO in LENGTH"},
    {"#0 x.zoom = 1 to 2",
     "did you mean `#0 x.zoom = 1 to 2 in #1.0`? a ramp ends with in and its length"},
    {"#0 x.zoom = 1 to 2 every #1 times 2",
     "did you mean `#0 x.zoom = 1 to 2 in #1.0 every #1 times 2`? a ramp ends with in and its "
     "length"},
    // A length, interval or end time without its unit.
    {"#0 x.zoom = 1 to 2 in 4",
     "did you mean `#0 x.zoom = 1 to 2 in @4` or `#0 x.zoom = 1 to 2 in #4.0`? a length begins "
     "with @ (seconds) or # (bars.beats)"},
    {"@0 x.y = 1 every 5 times 2",
     "did you mean `@0 x.y = 1 every @5 times 2` or `@0 x.y = 1 every #5.0 times 2`? an "
     "interval begins with @ (seconds) or # (bars.beats)"},
    {"@0 x.y = 1 every @1 until 5.5",
     "did you mean `@0 x.y = 1 every @1 until @5.5` or `@0 x.y = 1 every @1 until #5.5`? a "
     "time begins with @ (seconds) or # (bars.beats)"},
    // A repeat with another word than times or until.
    {"#1.0 run (pulse logo.zoom 36 30) every #0.1 for 16",
     "did you mean `#1.0 run (pulse logo.zoom 36 30) every #0.1 times 16`? a repeat reads "
     "every INTERVAL times COUNT, or every INTERVAL until TIME"},
    {"@0 x.y = 1 every @1 till @5",
     "did you mean `@0 x.y = 1 every @1 until @5`? a repeat reads every INTERVAL times COUNT, "
     "or every INTERVAL until TIME"},
    {"@0 x.y = 1 every @1 for ever", ""},
    // A repeat with its word, its interval or its end left out. A list already in its
    // group is never grouped again with what follows it.
    {"#1.0 run (pulse logo.zoom 36 30) every #0.1 16",
     "did you mean `#1.0 run (pulse logo.zoom 36 30) every #0.1 times 16`? a repeat reads "
     "every INTERVAL times COUNT, or every INTERVAL until TIME"},
    {"@0 x.y = 1 every @1 @5",
     "did you mean `@0 x.y = 1 every @1 until @5`? a repeat reads every INTERVAL times COUNT, "
     "or every INTERVAL until TIME"},
    {"@0 run (pulse logo.zoom 36 30) times 16",
     "did you mean `@0 run (pulse logo.zoom 36 30) every #1.0 times 16`? a repeat begins with "
     "every and its interval"},
    {"@0 x.zoom = 1 to 2 in @1 until @5",
     "did you mean `@0 x.zoom = 1 to 2 in @1 every #1.0 until @5`? a repeat begins with every "
     "and its interval"},
    {"@0 run (pulse) @0.5 times 4",
     "did you mean `@0 run (pulse) every @0.5 times 4`? a repeat begins with every and its "
     "interval"},
    {"@0 run (pulse) every #0.1",
     "a repeat reads every INTERVAL times COUNT, or every INTERVAL until TIME, and this one "
     "ends before its COUNT or TIME"},
    {"@0 run (pulse) every #0.1 times",
     "a repeat reads every INTERVAL times COUNT, or every INTERVAL until TIME, and this one "
     "ends before its COUNT or TIME"},
    {"@0 enable (logo) now", ""},
    {"@0 enable (logo) back", ""},
    {"@0 run (pulse) every #0.1 %1", ""},
    {"@0 x y = 0 to 1 by bass until @5", ""},
    {"@0 end times 2", ""},
    // Numbers too large or too small to write out.
    {"@1 sea.zoom = 1e30",
     "numbers are written without an exponent, and `1e30` written out would take 31 "
     "characters: no parameter needs a value that large or that small"},
    {"@1 sea.zoom = 1e-30",
     "numbers are written without an exponent, and `1e-30` written out would take 32 "
     "characters: no parameter needs a value that large or that small"},
    {"@1 sea.zoom = 1e9",
     "did you mean `@1 sea.zoom = 1000000000`? numbers are written without "
     "an exponent"},
    // The next block's name line: the block before it has no End.
    {"Sub:pulse", "the block above has no `End`: write `End` on the line before `Sub:pulse`"},
    {"Objects", "the block above has no `End`: write `End` on the line before `Objects`"},
    {"sub:pulse", ""},
    // In a sub-script a reference may stand for anything.
    {"@0 %0=%1", "did you mean `@0 %0 = %1`? blanks are needed around ="},
    {"%0 %1 = 1 to 0 @1",
     "did you mean `%0 %1 = 1 to 0 in @1`? a ramp reads target = FROM to TO in LENGTH"},
    // Too far from every form, or of the right shape with a wrong word: nothing to guess.
    {"@1 bad", ""},
    {"@1 bad line here", ""},
    {"@1 x.y = 1 to", ""},
    {"@4 c.zoom =", ""},
    {"#0.0 pipe 2 = screen", ""},
    {"#0.0 x.zoom = 1 to 2 in #1.0 using linear s", ""},
    {"#0 start now", ""},
    // Escapes and text glued to quotes are past the hints' simple reading.
    {"@1 x\\\"y=1", ""},
    {"@1 x\"a b\"=1", ""},
};

const HintCase kObjectHints[] = {
    {"cam = camera",
     "did you mean `cam = camera ()`? the arguments go in parentheses, an "
     "empty pair when there are none"},
    {"back = layer logo stars",
     "did you mean `back = layer (logo stars)`? the arguments go in one pair of parentheses"},
    {"cam=camera ()", "did you mean `cam = camera ()`? blanks are needed around ="},
    {"cam camera ()", ""},
    {"cam", ""},
};

const HintCase kResourceHints[] = {
    {"logo = image data/logo.png -repeat",
     "did you mean `logo = image (data/logo.png -repeat)`? switches go inside the parentheses, "
     "after the file name"},
    {"logo = image data/logo.png -repeat -nearest",
     "did you mean `logo = image (data/logo.png -repeat -nearest)`? switches go inside the "
     "parentheses, after the file name"},
    {"trail = buffer 256 -nearest",
     "did you mean `trail = buffer (256 -nearest)`? switches go inside the parentheses, after "
     "the size"},
    {"logo=image data/logo.png",
     "did you mean `logo = image data/logo.png`? blanks are needed "
     "around ="},
    {"a = image", ""},
    {"x = texture (a.png)", ""},
    {"logo = image data/logo.png repeat", ""},
};

const HintCase kHeaderHints[] = {
    {"Script", "the block above has no `End`: write `End` on the line before `Script`"},
    {"bpm=120", "did you mean `bpm = 120`? blanks are needed around ="},
    {"title", ""},
};

const HintCase kHeaderKeyHints[] = {
    {"tittle = x", "did you mean `title = x`? `tittle` is no header key"},
    {"Title = \"Deep\"", "did you mean `title = \"Deep\"`? `Title` is no header key"},
    {"bmp = 120", "did you mean `bpm = 120`? `bmp` is no header key"},
    {"fulscreen = 1", "did you mean `fullscreen = 1`? `fulscreen` is no header key"},
    {"colour = red", ""},
    {"tempo = 120", ""},
};

void expectHints(const HintCase* cases, size_t count, std::string (*hint)(std::string_view)) {
    for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(hint(cases[i].line), cases[i].hint) << cases[i].line;
    }
}

TEST(SyntaxHint, EventLinesNameTheNearestForm) {
    expectHints(kEventHints, std::size(kEventHints), &SyntaxHint::forEvent);
}

TEST(SyntaxHint, ObjectLinesNameTheNearestForm) {
    expectHints(kObjectHints, std::size(kObjectHints), &SyntaxHint::forObject);
}

TEST(SyntaxHint, ResourceLinesNameTheNearestForm) {
    expectHints(kResourceHints, std::size(kResourceHints), &SyntaxHint::forResource);
}

TEST(SyntaxHint, HeaderLinesNameTheNearestFormAndKey) {
    expectHints(kHeaderHints, std::size(kHeaderHints), &SyntaxHint::forHeader);
    expectHints(kHeaderKeyHints, std::size(kHeaderKeyHints), &SyntaxHint::forHeaderKey);
    // A key of a million letters is near nothing, and is not compared letter by letter.
    EXPECT_EQ(SyntaxHint::forHeaderKey(std::string(1000000, 't') + " = x"), "");
}

// A hint only reads the line: the show's draws stay the same whatever was hinted.
TEST(SyntaxHint, ReadingALineDrawsNoRandForm) {
    const uint32_t before = nextRandomState();
    SyntaxHint::forEvent("@1 x.zoom = \"rand(1,6)\" \"rand(1,6)\" to");
    SyntaxHint::forEvent("#rand(1,2) x = 1 2 in @1");
    SyntaxHint::forObject("x = layer \"rand(1,2)\" y");
    EXPECT_EQ(nextRandomState(), before);
}

TEST(SyntaxHint, ParameterHintNamesTheNumberAndWhatTheCallPassed) {
    EXPECT_EQ(SyntaxHint::forParameter("%0", 0, true),
              "`%0` stands for nothing: only the lines of a sub-script take parameters");
    EXPECT_EQ(SyntaxHint::forParameter("%1.alpha", 0, false),
              "`%1` stands for nothing: the call passed no parameters");
    EXPECT_EQ(SyntaxHint::forParameter("%1", 1, false),
              "`%1` stands for nothing: the call passed 1 parameter, %0");
    EXPECT_EQ(SyntaxHint::forParameter("%3 words", 3, false),
              "`%3` stands for nothing: the call passed 3 parameters, %0 to %2");
    EXPECT_EQ(SyntaxHint::forParameter("%x", 0, false),
              "`%x` stands for nothing: the call passed no parameters");
}

}  // namespace
