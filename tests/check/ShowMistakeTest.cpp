// The mistakes a new show writer makes, each run through vesk and vesk-preview --check:
// what vesk prints first (the place, the message, what to write instead), and what --check
// says, which for a script error is the same and for a mistake vesk passes in silence is a
// warning or an error of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/check/CheckedShow.h"

namespace {

using Lines = std::vector<std::string>;

struct MistakeCase {
    const char* name;
    std::string script;
    int veskStatus;
    Lines veskFirst;  // the first lines vesk prints, as many as listed
    int checkStatus;
    Lines checkSays;  // for a script error the first lines, else every line on stderr
};

// Line 2 is the header line, 8 and on the objects; with k object lines the events begin
// at line 10 + k, and the lines after the Script block's End follow it.
std::string showOf(const std::string& header, const std::string& objects, const std::string& events,
                   const std::string& after = "End\n") {
    return "Header\n" + header + "\nEnd\nResources\nwhite = image data/white.png\nEnd\n" +
           "Objects\n" + objects + "End\nScript\n" + events + after;
}

const std::string kBack = "back = layer (white)\n";
const std::string kTitle = "title = mistakes";
// back uses the picture, which would draw a warning of its own unused.
const std::string kCamAndCube = kBack + "cam = camera ()\ncube = 3ds (data/cube.3ds)\n";

std::string modelOutOfView(int line) {
    return "warning: data/script.txt(" + std::to_string(line) +
           "): 3ds object 'cube' lies wholly outside the view whenever it is enabled, so it "
           "draws nothing: its pos, rotate and scale and its camera's pos and lookat keep it "
           "beyond the view's edges, behind the camera or past its clip planes";
}

Lines firstLines(const Lines& lines, size_t count) {
    return Lines(lines.begin(), lines.begin() + static_cast<long>(std::min(count, lines.size())));
}

// vesk's lines without the one about music, which a show without a music line always gets.
Lines veskLines(const std::string& err) {
    Lines lines;
    for (const std::string& line : engineLines(err)) {
        if (line.rfind("Unable to play music: ", 0) != 0) lines.push_back(line);
    }
    return lines;
}

class ShowMistakeTest : public testing::TestWithParam<MistakeCase> {};

TEST_P(ShowMistakeTest, VeskAndTheCheckSayWhatToWrite) {
    const MistakeCase& c = GetParam();
    ShowFolder show;
    writeCheckedShow(show, c.script);
    const ProcessResult engine =
        runProgram(VESK_ENGINE, {}, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(engine.status, c.veskStatus) << engine.err;
    const Lines said = veskLines(engine.err);
    EXPECT_EQ(firstLines(said, std::max<size_t>(c.veskFirst.size(), 1)), c.veskFirst) << engine.err;

    const ProcessResult checked = runCheck(show.path());
    EXPECT_EQ(checked.status, c.checkStatus) << checked.err;
    const Lines checkLines = engineLines(checked.err);
    if (c.veskStatus == 0) {
        EXPECT_EQ(checkLines, c.checkSays);
    } else {
        EXPECT_EQ(firstLines(checkLines, c.checkSays.size()), c.checkSays);
    }
    // A summary only for a show that --check passes.
    EXPECT_EQ(checked.out.empty(), c.checkStatus != 0) << checked.out;
}

MistakeCase scriptError(const char* name, const std::string& script, const Lines& lines) {
    return MistakeCase{name, script, 1, lines, 1, lines};
}

std::string syntaxError(int line) {
    return "data/script.txt(" + std::to_string(line) + "): Syntax error";
}

INSTANTIATE_TEST_SUITE_P(
    ScriptErrors, ShowMistakeTest,
    testing::Values(
        // The second run of a repeated run line is called from that line, not from the
        // last line of the sub-script the first run read.
        scriptError("RepeatedRunNamesItsRunLine",
                    showOf(kTitle, kBack, "@0 enable back\n@0 run (pulse) every @1 times 2\n",
                           "End\nSub:pulse\n@0 back.alpha = 0\n@1.5 back.alpha = 1\nEnd\n"),
                    {"Script is not in time order",
                     "   it is at 1000 ms, before the key at 1500 ms set by data/script.txt(16)",
                     "data/script.txt(15): Script error", "   @0 back.alpha = 0",
                     "   called from data/script.txt(12): @0 run (pulse) every @1 times 2"}),
        // A key a repeated run line set, before a later line of the Script block: the
        // run line is named beside the sub-script's line.
        scriptError("KeyOfARepeatedRunNamesItsRunLine",
                    showOf(kTitle, kBack,
                           "@0 enable back\n@0 run (s) every @1 times 3\n@1.2 back.alpha = 0\n",
                           "End\nSub:s\n@0.5 back.alpha = 1\nEnd\n"),
                    {"Script is not in time order",
                     "   it is at 1200 ms, before the key at 2500 ms set by data/script.txt(16), "
                     "called from data/script.txt(12)",
                     "data/script.txt(13): Script error", "   @1.2 back.alpha = 0"}),
        // Every run line from the Script block in, innermost first; the later key's own
        // call (line 13) is another, named below it.
        scriptError("KeyOfANestedCallNamesEveryRunLine",
                    showOf(kTitle, kBack, "@0 enable back\n@0 run (outer)\n@0 run (late)\n",
                           "End\nSub:outer\n@1 run (inner)\nEnd\nSub:inner\n"
                           "@1 back.alpha = 1\nEnd\nSub:late\n@1.5 back.alpha = 0\nEnd\n"),
                    {"Script is not in time order",
                     "   it is at 1500 ms, before the key at 2000 ms set by data/script.txt(19), "
                     "called from data/script.txt(16), called from data/script.txt(12)",
                     "data/script.txt(22): Script error", "   @1.5 back.alpha = 0",
                     "   called from data/script.txt(13): @0 run (late)"}),
        scriptError("RepeatWithAnotherWordThanTimes",
                    showOf(kTitle, kBack,
                           "@0 enable back\n#1.0 run (pulse back.zoom 36 30) every #0.1 for 16\n",
                           "End\nSub:pulse\n@0 %0 = %1 to %2 in #0.1\nEnd\n"),
                    {syntaxError(12), "   #1.0 run (pulse back.zoom 36 30) every #0.1 for 16",
                     "   did you mean `#1.0 run (pulse back.zoom 36 30) every #0.1 times 16`? a "
                     "repeat reads every INTERVAL times COUNT, or every INTERVAL until TIME"}),
        scriptError("RepeatCountWithoutTimes",
                    showOf(kTitle, kBack,
                           "@0 enable back\n#1.0 run (pulse back.zoom 36 30) every #0.1 16\n",
                           "End\nSub:pulse\n@0 %0 = %1 to %2 in #0.1\nEnd\n"),
                    {syntaxError(12), "   #1.0 run (pulse back.zoom 36 30) every #0.1 16",
                     "   did you mean `#1.0 run (pulse back.zoom 36 30) every #0.1 times 16`? a "
                     "repeat reads every INTERVAL times COUNT, or every INTERVAL until TIME"}),
        scriptError("RepeatCountWithoutEvery",
                    showOf(kTitle, kBack,
                           "@0 enable back\n@0 run (pulse back.zoom 36 30) times 16\n",
                           "End\nSub:pulse\n@0 %0 = %1 to %2 in #0.1\nEnd\n"),
                    {syntaxError(12), "   @0 run (pulse back.zoom 36 30) times 16",
                     "   did you mean `@0 run (pulse back.zoom 36 30) every #1.0 times 16`? a "
                     "repeat begins with every and its interval"}),
        // The names are in their group already: no hint to group them again with the word
        // after it (the called-from line comes right after the line).
        scriptError("WordAfterAGroupedList",
                    showOf(kTitle, kBack, "@0 run (s)\n",
                           "End\nSub:s\n@0 enable (back) now\nEnd\n"),
                    {syntaxError(14), "   @0 enable (back) now",
                     "   called from data/script.txt(11): @0 run (s)"}),
        scriptError("ExponentTooLargeToWriteOut",
                    showOf(kTitle, kBack, "@0 enable back\n@0 back.pos.x = 1e30\n"),
                    {syntaxError(12), "   @0 back.pos.x = 1e30",
                     "   numbers are written without an exponent, and `1e30` written out would "
                     "take 31 characters: no parameter needs a value that large or that small"}),
        scriptError("MisspeltHeaderKey", showOf("tittle = x", kBack, "@0 enable back\n"),
                    {"data/script.txt(2): Undeclared identifier", "   tittle = x",
                     "   did you mean `title = x`? `tittle` is no header key"}),
        scriptError("SizeWithBlanks", showOf("size = 1280 x 720", kBack, "@0 enable back\n"),
                    {"data/script.txt(2): Invalid size 1280 x 720: a size is WIDTHxHEIGHT, two "
                     "whole numbers from 1 to 8192 joined by x, such as 1280x720",
                     "   size = 1280 x 720"}),
        scriptError("LengthWithoutHashOrAt",
                    showOf(kTitle, kBack, "@0 enable back\n@0 back.alpha = 0 to 1 in 10\n"),
                    {syntaxError(12), "   @0 back.alpha = 0 to 1 in 10",
                     "   did you mean `@0 back.alpha = 0 to 1 in @10` or `@0 back.alpha = 0 to 1 "
                     "in #10.0`? a length begins with @ (seconds) or # (bars.beats)"}),
        scriptError("IntervalWithoutHashOrAt",
                    showOf(kTitle, kBack, "@0 enable back\n@0 back.alpha = 1 every 1 times 4\n"),
                    {syntaxError(12), "   @0 back.alpha = 1 every 1 times 4",
                     "   did you mean `@0 back.alpha = 1 every @1 times 4` or `@0 back.alpha = 1 "
                     "every #1.0 times 4`? an interval begins with @ (seconds) or # "
                     "(bars.beats)"}),
        scriptError("ScriptBlockWithoutEnd",
                    showOf(kTitle, kBack, "@0 enable back\n@0.2 end\n",
                           "Sub:pulse\n@0 %0 = %1\nEnd\n"),
                    {syntaxError(13), "   Sub:pulse",
                     "   the block above has no `End`: write `End` on the line before "
                     "`Sub:pulse`"}),
        scriptError("ObjectsBlockWithoutEnd",
                    "Header\nEnd\nResources\nEnd\nObjects\ncam = camera ()\nScript\n@0 enable "
                    "cam\n@0.2 end\nEnd\n",
                    {"data/script.txt(7): Syntax error", "   Script",
                     "   the block above has no `End`: write `End` on the line before "
                     "`Script`"}),
        scriptError("ModelParameterNearAnother",
                    showOf(kTitle, "cam = camera ()\nknot = 3ds (data/cube.3ds)\n",
                           "@0 enable (cam knot)\n@0 knot.rotation.x = 90\n"),
                    {"Undeclared parameter 'rotation.x' for object knot",
                     "   did you mean `knot.rotate.x`? it is the nearest parameter of knot",
                     "data/script.txt(13): Script error"}),
        scriptError("LayerParameterNearAnother",
                    showOf(kTitle, kBack, "@0 enable back\n@0 back.zom = 50\n"),
                    {"Undeclared parameter 'zom' for object back",
                     "   did you mean `back.zoom`? it is the nearest parameter of back",
                     "data/script.txt(12): Script error"})),
    [](const testing::TestParamInfo<MistakeCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Silent, ShowMistakeTest,
    testing::Values(
        MistakeCase{"LayerMovedOutOfTheView",
                    showOf(kTitle, kBack, "@0 enable back\n@0 back.pos.x = -400\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {"warning: data/script.txt(12): layer 'back' lies wholly outside the view "
                     "whenever it is enabled, so it draws nothing: pos and zoom are in view "
                     "units, the view is 200 wide from -100 to 100"}},
        // Beyond the top or the bottom, the view's height at the show's aspect is what says
        // so: 112.5 at 16:9, 150 at 4:3.
        MistakeCase{"LayerMovedAboveTheView",
                    showOf(kTitle + "\nsize = 1280x720", kBack,
                           "@0 enable back\n@0 back.pos.y = 120\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {"warning: data/script.txt(13): layer 'back' lies wholly outside the view "
                     "whenever it is enabled, so it draws nothing: pos and zoom are in view "
                     "units, the view is 200 wide from -100 to 100 and 112.5 high from -56.25 "
                     "to 56.25"}},
        MistakeCase{"LayerMovedBelowTheView",
                    showOf(kTitle, kBack, "@0 enable back\n@0 back.pos.y = -160\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {"warning: data/script.txt(12): layer 'back' lies wholly outside the view "
                     "whenever it is enabled, so it draws nothing: pos and zoom are in view "
                     "units, the view is 200 wide from -100 to 100 and 150 high from -75 to "
                     "75"}},
        // Half of it still shows; a ramp that passes through the view shows it for a while.
        MistakeCase{"LayerHalfInTheView",
                    showOf(kTitle, kBack, "@0 enable back\n@0 back.pos.x = -150\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {}},
        MistakeCase{"LayerRampedThroughTheView",
                    showOf(kTitle, kBack,
                           "@0 enable back\n@0 back.pos.y = 400 to -400 in @0.3\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {}},
        // The camera stands at z = 1 looking down -z at the cube (1 wide) about the origin.
        MistakeCase{"ModelBehindTheCamera",
                    showOf(kTitle, kCamAndCube,
                           "@0 enable (back cam cube)\n@0 cube.pos.z = 50\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {modelOutOfView(14)}},
        MistakeCase{"CameraTurnedAwayFromTheModel",
                    showOf(kTitle, kCamAndCube,
                           "@0 enable (back cam cube)\n@0 cam.lookat.z = 2\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {modelOutOfView(14)}},
        // Back in view only once it is no longer drawn.
        MistakeCase{"ModelInViewOnlyWhileDisabled",
                    showOf(kTitle, kCamAndCube,
                           "@0 enable (back cam cube)\n@0 cube.pos.z = 50\n@0.2 disable cube\n"
                           "@0.2 cube.pos.z = 0\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {modelOutOfView(14)}},
        // Turned half round a point 50 behind it, the cube lands 100 behind.
        MistakeCase{"ModelTurnedAboutAFarPivot",
                    showOf(kTitle, kCamAndCube,
                           "@0 enable (back cam cube)\n@0 cube.pivot.z = 50\n"
                           "@0 cube.rotate.x = 180\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {modelOutOfView(15)}},
        // The scale scales the move too: 50 x 0.01 puts it half-way to the camera.
        MistakeCase{"ModelMovedByItsScale",
                    showOf(kTitle, kCamAndCube,
                           "@0 enable (back cam cube)\n@0 cube.pos.z = 50\n"
                           "@0 cube.scale = 0.01\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {}},
        // A quarter turn about a point 100 ahead takes it 100 down, and the move back up.
        MistakeCase{"ModelTurnedBackIntoTheView",
                    showOf(kTitle, kCamAndCube,
                           "@0 enable (back cam cube)\n@0 cube.pivot.z = -100\n"
                           "@0 cube.rotate.x = 90\n@0 cube.pos.y = 100\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {}},
        MistakeCase{"ModelFarInFrontOfTheCamera",
                    showOf(kTitle, kCamAndCube,
                           "@0 enable (back cam cube)\n@0 cube.pos.z = -20\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {}},
        // Its left half reaches into the right edge of the view.
        MistakeCase{
            "ModelHalfInTheView",
            showOf(kTitle, kCamAndCube, "@0 enable (back cam cube)\n@0 cube.pos.x = 1\n@0.3 end\n"),
            0,
            {},
            0,
            {}},
        MistakeCase{"ModelInViewForAWhile",
                    showOf(kTitle, kCamAndCube,
                           "@0 enable (back cam cube)\n@0 cube.pos.z = 50\n@0.2 cube.pos.z = 0\n"
                           "@0.3 end\n"),
                    0,
                    {},
                    0,
                    {}},
        MistakeCase{"ModelRampedThroughTheView",
                    showOf(kTitle, kCamAndCube,
                           "@0 enable (back cam cube)\n@0 cube.pos.x = -50 to 50 in @0.3\n"
                           "@0.3 end\n"),
                    0,
                    {},
                    0,
                    {}},
        MistakeCase{"StartAfterEnd",
                    showOf(kTitle, kBack, "@0 enable back\n@5 start\n@1 end\n"),
                    0,
                    {},
                    1,
                    {"error: data/script.txt(13): the show ends at 1000 ms, before it starts at "
                     "5000 ms; give the script's end line a later time than its start line"}},
        MistakeCase{"RepeatCountNotWhole",
                    showOf(kTitle, kBack,
                           "@0 enable back\n@0 back.zoom = 50 every @0.1 times 2.5\n@0.3 end\n"),
                    0,
                    {},
                    0,
                    {"warning: data/script.txt(12): times 2.5 is not a whole count: the line "
                     "happens 2 times"}},
        // Passed for a "%": named at each run line that passes it, with the line it reaches;
        // a whole count passed the same way says nothing.
        MistakeCase{"PassedRepeatCountNotWhole",
                    showOf(kTitle, kBack,
                           "@0 enable back\n@0 run (s 2.5)\n@0.1 run (outer 1.5)\n"
                           "@0.2 run (s 2)\n@0.3 end\n",
                           "End\nSub:s\n@0 back.zoom = 50 every @0.01 times %0\nEnd\n"
                           "Sub:outer\n@0 run (s %0)\nEnd\n"),
                    0,
                    {},
                    0,
                    {"warning: data/script.txt(12): the call passes 2.5 for times %0 at "
                     "data/script.txt(18), which is not a whole count: the line happens 2 times",
                     "warning: data/script.txt(13): the call passes 1.5 for times %0 at "
                     "data/script.txt(18), which is not a whole count: the line happens 1 time"}}),
    [](const testing::TestParamInfo<MistakeCase>& info) { return std::string(info.param.name); });

}  // namespace
