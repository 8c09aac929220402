// vesk-preview --check reads a show the way vesk does, without a display: the same
// lines and the same verdict, then warnings of mistakes that give no message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"
#include "tests/objects/MeshObjectModels.h"

namespace {

// Each case is one row of a table: its script goes into a show folder, programs run in that folder
// as child processes, and their exit status and error lines are compared. The verdict cases run
// both the engine and the check, and hold the check to the engine's result. The warning cases run
// only the check and want status 0 with exactly one warning, or none. The helpers in between build
// scripts by plain joining, with no separators added, so every piece passed to them is either
// empty or ends with a newline.
const char* const kPictures = "Resources\nwhite = image data/white.png\nEnd\n";

// A show folder with a picture and a cube model beside the script.
void writeShow(const ShowFolder& show, const std::string& script) {
    // The ASSERT macros return from the function they stand in, so a helper that uses them has to
    // return void.
    ASSERT_TRUE(show.picture("data/white.png", solidPicture(8, 8, 255, 255, 255)));
    TestModel model;
    // The model is written for every case, whether its script names it or not. The case of a
    // missing model therefore names another path, data/ship.3ds.
    model.meshes.push_back(cubeMesh("cube", 1.0f, ""));
    ASSERT_TRUE(writeBytes(show.file("data/cube.3ds"), encode3ds(model)));
    // An empty text leaves the folder without any script file, which is what NoScript tests; it
    // does not write an empty file.
    if (!script.empty()) {
        ASSERT_TRUE(show.script(script));
    }
}

// The null DISPLAY is what makes this a run without a display. A check that came to need a window
// would show up here.
ProcessResult check(const ShowFolder& show) {
    return runProgram(VESK_PREVIEW, {"--check"}, show.path(), {{"DISPLAY", nullptr}});
}

// SDL's disk driver writes the sound to the named file instead of a device, so the engine can play
// on a machine without sound hardware. DISPLAY is not overridden here, unlike in check().
ProcessResult play(const ShowFolder& show) {
    return runProgram(VESK_ENGINE, {}, show.path(),
                      {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}});
}

// The name becomes the last part of the test's name, so it has to be unique in its table and made
// only of letters, digits and underscores, as GoogleTest demands.
struct VerdictCase {
    const char* name;
    std::string script;  // empty: no script file at all
    int status;          // what vesk ends with, and so --check
};

class PreviewCheckVerdictTest : public testing::TestWithParam<VerdictCase> {};

TEST_P(PreviewCheckVerdictTest, PrintsWhatVeskPrintsAndItsVerdict) {
    const VerdictCase& c = GetParam();
    ShowFolder show;
    writeShow(show, c.script);
    const ProcessResult engine = play(show);
    const ProcessResult checked = check(show);
    // Both statuses are held to the expected value, not just to each other: if engine and check
    // went wrong in the same way, the case would still fail.
    EXPECT_EQ(engine.status, c.status) << engine.err;
    EXPECT_EQ(checked.status, c.status) << checked.err;
    // Both outputs go through engineLines first, so the lines it returns have to agree in number,
    // text and order.
    EXPECT_EQ(engineLines(checked.err), engineLines(engine.err));
    EXPECT_EQ(checked.out, "");
}

// Builds a whole script that ends itself at 0.1 s, so that the engine's run is short. An empty
// objects or events text still leaves its block in place: withScript("", "@0 ghost.r = 1\n") gives
// an Objects block with nothing in it and a Script block of two events. A header passed in
// replaces the default title line rather than following it.
std::string withScript(const std::string& objects, const std::string& events,
                       const std::string& header = "title = check\n") {
    return "Header\n" + header + "End\n" + kPictures + "Objects\n" + objects + "End\nScript\n" +
           events + "@0.1 end\nEnd\n";
}

// The rows fix which mistakes are fatal: a missing picture or music file leaves the status at 0,
// while a missing model, like an error in the script, makes it 1. NoObjectsBlock and
// MissingPicture spell out their scripts because withScript always writes an Objects block and
// always declares the white picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewCheckVerdictTest,
    testing::Values(
        VerdictCase{"GoodShow", withScript("back = layer (white)\n", "@0 enable back\n"), 0},
        VerdictCase{"NoScript", "", 1},
        VerdictCase{"UnknownHeaderKey", withScript("", "", "colour = red\n"), 1},
        VerdictCase{"NoObjectsBlock", "Header\nEnd\nResources\nEnd\nScript\n@0.1 end\nEnd\n", 1},
        VerdictCase{"SyntaxError", withScript("back = layer (white)\n", "@0 enable\n"), 1},
        VerdictCase{"UndeclaredObject", withScript("", "@0 ghost.r = 1\n"), 1},
        VerdictCase{"MissingSubScript", withScript("", "@0 run (fade)\n"), 1},
        VerdictCase{"MissingPicture",
                    "Header\nEnd\nResources\ngone = image data/gone.png\nEnd\n"
                    "Objects\nback = layer (gone)\nEnd\nScript\n@0 enable back\n@0.1 end\nEnd\n",
                    0},
        VerdictCase{"MissingModel", withScript("ship = 3ds (data/ship.3ds)\n", "@0 ship.r = 1\n"),
                    1},
        VerdictCase{
            "MissingMusic",
            withScript("back = layer (white)\n", "@0 enable back\n", "music = data/none.ogg\n"),
            0}),
    [](const testing::TestParamInfo<VerdictCase>& info) { return std::string(info.param.name); });

// The warning is the complete line, with its "warning: " prefix, because the test compares whole
// lines.
struct WarningCase {
    const char* name;
    std::string script;
    const char* warning;  // nullptr: no warning at all
};

class PreviewCheckWarningTest : public testing::TestWithParam<WarningCase> {};

TEST_P(PreviewCheckWarningTest, WarnsWithoutChangingTheVerdict) {
    const WarningCase& c = GetParam();
    ShowFolder show;
    writeShow(show, c.script);
    const ProcessResult checked = check(show);
    // Checked before the warnings are looked at: a mistake that only earns a warning must not turn
    // the verdict into a failure.
    EXPECT_EQ(checked.status, 0) << checked.err;
    std::vector<std::string> warnings;
    for (const std::string& line : engineLines(checked.err)) {
        // rfind with position 0 can match only at the start of the line, so this is a test for the
        // prefix. Lines without it are passed over.
        if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
    }
    if (c.warning == nullptr) {
        EXPECT_TRUE(warnings.empty()) << checked.err;
    } else {
        // Comparing the whole list also fails a case that gives its expected warning twice, or a
        // second one beside it. Each script must therefore hold a single mistake.
        EXPECT_EQ(warnings, std::vector<std::string>{c.warning}) << checked.err;
    }
}

// Unlike withScript, this adds no end event, so the events are exactly those of the case. The last
// argument goes after the Script block's End, where a sub script has its place.
std::string warningScript(const std::string& objects, const std::string& events,
                          const std::string& more = "") {
    // One side of the first + has to be a std::string, because two character pointers cannot be
    // added; hence the conversion of kPictures.
    return "Header\nEnd\n" + std::string(kPictures) + "Objects\n" + objects + "End\nScript\n" +
           events + "End\n" + more;
}

// A layer captures pipe 1 into one of grabbed (its "show" picks which), and another layer
// shows the same list in pipe 0.
std::string captureScript(const std::string& header, const std::string& buffers,
                          const std::string& grabbed, const std::string& events) {
    // The case's own events come before the common ones, so pipe 1 is already routed when the
    // layers are enabled in it. With "small big" as the list, grab.show = 0 captures into small
    // and grab.show = 1 into big.
    return "Header\n" + header + "End\nResources\nwhite = image data/white.png\n" + buffers +
           "End\nObjects\nsource = layer (white)\ngrab = layer (" + grabbed +
           ")\nscreen = layer (" + grabbed + ")\nEnd\nScript\n" + events +
           "@0 enable (1 source grab)\n@0 enable screen\n@0 grab.renderToBuffer = 1\nEnd\n";
}

// The two texts differ only in the order of declaration, and that order decides: with the camera
// declared second, the cube is warned about even though both are enabled by the same event.
const char* const kCubeWithCamera = "cam = camera ()\ncube = 3ds (data/cube.3ds)\n";
const char* const kCameraAfterCube = "cube = 3ds (data/cube.3ds)\ncam = camera ()\n";

// Several rows stand on either side of a limit. In a show of 1280x720 a pipe of 720 pixels passes
// and one of 1024 is warned about; without a size the limit is 600, so 601 is just too large. A
// mistake that begins later counts too: the camera switched off at @2 is reported at 2.000 s. A
// pipe routed to a buffer with no size draws 1024 pixels in a 1920x1080 show, so a buffer of 512
// is warned about there and an auto one is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewCheckWarningTest,
    testing::Values(
        WarningCase{"CleanShow",
                    warningScript(std::string("back = layer (white)\n") + kCubeWithCamera,
                                  "@0 enable (back cam cube)\n"),
                    nullptr},
        WarningCase{"ModelWithoutCamera",
                    warningScript("cube = 3ds (data/cube.3ds)\nback = layer (white)\n",
                                  "@0 enable (back cube)\n"),
                    "warning: 3ds object 'cube' is drawn in pipe 0 at 0.000 s with no camera "
                    "enabled before it"},
        WarningCase{"CameraDeclaredAfterTheModel",
                    warningScript(std::string("back = layer (white)\n") + kCameraAfterCube,
                                  "@0 enable (back cam cube)\n"),
                    "warning: 3ds object 'cube' is drawn in pipe 0 at 0.000 s with no camera "
                    "enabled before it"},
        WarningCase{"CameraOffForAWhile",
                    warningScript(std::string("back = layer (white)\n") + kCubeWithCamera,
                                  "@0 enable (back cam cube)\n@2 disable cam\n@3 enable cam\n"),
                    "warning: 3ds object 'cube' is drawn in pipe 0 at 2.000 s with no camera "
                    "enabled before it"},
        WarningCase{"CameraInAnotherPipe",
                    warningScript(std::string("back = layer (white)\n") + kCubeWithCamera,
                                  "@0 enable (back cube)\n@0 enable (1 cam)\n"),
                    "warning: 3ds object 'cube' is drawn in pipe 0 at 0.000 s with no camera "
                    "enabled before it"},
        WarningCase{"BufferNeverFilled",
                    "Header\nEnd\nResources\ntrail = buffer 256\nEnd\n"
                    "Objects\nscreen = layer (trail)\nEnd\nScript\n@0 enable screen\nEnd\n",
                    "warning: layer 'screen' shows buffer 'trail', which no layer captures a "
                    "buffer pipe into"},
        WarningCase{"BufferFilledAndShown",
                    "Header\nEnd\nResources\nwhite = image data/white.png\n"
                    "trail = buffer 256\nEnd\nObjects\nsource = layer (white)\n"
                    "grab = layer (trail)\nscreen = layer (trail)\nEnd\nScript\n"
                    "@0 pipe 1 = buffer 256\n@0 enable (1 source grab)\n@0 enable screen\n"
                    "@0 grab.renderToBuffer = 1\nEnd\n",
                    nullptr},
        WarningCase{"BufferPipeHigherThanTheShow",
                    captureScript("size = 1280x720\n", "trail = buffer 1024\n", "trail",
                                  "@0 pipe 1 = buffer 1024\n"),
                    "warning: pipe 1 is routed to a buffer of 1024 pixels, larger than the "
                    "show's smaller side (720): its pictures are cropped"},
        WarningCase{"BufferPipeAsHighAsTheShow",
                    captureScript("size = 1280x720\n", "trail = buffer 720\n", "trail",
                                  "@0 pipe 1 = buffer 720\n"),
                    nullptr},
        WarningCase{"BufferPipeLargerThanTheDefaultShowLater",
                    captureScript("", "trail = buffer 601\n", "trail",
                                  "@0 pipe 1 = display\n@2 pipe 1 = buffer 601\n"),
                    "warning: pipe 1 is routed to a buffer of 601 pixels, larger than the "
                    "show's smaller side (600): its pictures are cropped"},
        WarningCase{"BufferLargerThanThePipeCapturedFrom",
                    captureScript("", "trail = buffer 512\n", "trail", "@0 pipe 1 = buffer 256\n"),
                    "warning: buffer 'trail' is 512 pixels, but layer 'grab' captures it from "
                    "pipe 1, which draws 256 pixels"},
        WarningCase{"BufferOfTheOldDefaultInADefaultPipeAt1080",
                    captureScript("size = 1920x1080\n", "trail = buffer 512\n", "trail",
                                  "@0 pipe 1 = buffer\n"),
                    "warning: buffer 'trail' is 512 pixels, but layer 'grab' captures it from "
                    "pipe 1, which draws 1024 pixels"},
        WarningCase{"AutoBufferInADefaultPipeAt1080",
                    captureScript("size = 1920x1080\n", "trail = buffer auto\n", "trail",
                                  "@0 pipe 1 = buffer\n"),
                    nullptr},
        WarningCase{"CaptureIntoTheBufferOfThePipesSize",
                    captureScript("", "small = buffer 256\nbig = buffer 512\n", "small big",
                                  "@0 pipe 1 = buffer 256\n@0 grab.show = 0\n"),
                    nullptr},
        WarningCase{"CaptureIntoTheOtherBuffer",
                    captureScript("", "small = buffer 256\nbig = buffer 512\n", "small big",
                                  "@0 pipe 1 = buffer 256\n@0 grab.show = 1\n"),
                    "warning: buffer 'big' is 512 pixels, but layer 'grab' captures it from "
                    "pipe 1, which draws 256 pixels"},
        WarningCase{"PipeIntoABufferNobodyCaptures",
                    warningScript("back = layer (white)\n",
                                  "@0 enable (back)\n@0 enable (2 back)\n@0 pipe 2 = buffer\n"),
                    "warning: pipe 2 is routed to a buffer, but no layer in it captures what it "
                    "draws"},
        WarningCase{"ObjectNeverEnabled",
                    warningScript("back = layer (white)\nghost = layer (white)\n",
                                  "@0 enable back\n@0 ghost.r = 1\n"),
                    "warning: object 'ghost' is never enabled"},
        WarningCase{"SubScriptNeverCalled",
                    warningScript("back = layer (white)\n", "@0 enable back\n",
                                  "Sub:fade\n@0 back.alpha = 1 to 0 in @1\nEnd\n"),
                    "warning: sub script 'fade' is never called"},
        WarningCase{"PictureNeverUsed",
                    "Header\nEnd\nResources\nwhite = image data/white.png\n"
                    "spare = image data/white.png\nEnd\nObjects\nback = layer (white)\nEnd\n"
                    "Script\n@0 enable back\nEnd\n",
                    "warning: picture 'spare' (data/white.png) is declared but never used"}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

}  // namespace
