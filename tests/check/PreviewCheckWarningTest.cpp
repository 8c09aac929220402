// vesk-preview --check warns of the mistakes that draw wrong without a word, each on a
// line "warning: FILE(LINE): ..." that names where the script says it; the status stays
// 0. Each mistake has a case that must warn and a close one that must not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/check/CheckedShow.h"

namespace {

// One script and the warnings it must give. A script that trips a second rule on the side has to
// list that warning too: DisableInItsPipe is about disabling, yet it expects the line on pipe 1,
// which is routed to a buffer that nothing captures.
struct WarningCase {
    // Becomes the last part of the test's name through the lambda that closes each suite, so it
    // must be unique within its suite and hold only letters, digits and underscores. CleanShow
    // runs as ObjectsAndBuffers/PreviewCheckWarningTest.WarnsWithoutChangingTheVerdict/CleanShow.
    const char* name;
    // The whole script text from Header on. Its line count matters as much as its words: a line
    // added near the top moves the numbers expected below it. It must not be empty, since
    // writeCheckedShow then writes no script file and the check ends with status 1.
    std::string script;
    // Compared as a whole vector, so a missing line, an extra line or two lines swapped fail the
    // case. An empty list is a claim of its own: the check must find nothing to warn of.
    std::vector<std::string> warnings;  // exactly these, in this order
};

// Holds no state and only ties WarningCase to the test below. The suites further down instantiate
// it under their own prefixes, so a new topic needs a new table and no new test body.
class PreviewCheckWarningTest : public testing::TestWithParam<WarningCase> {};

// Runs the real program on one case's show folder and compares status, warnings and summary. These
// are EXPECT checks, not ASSERT, so a single failing run still reports on the other two.
TEST_P(PreviewCheckWarningTest, WarnsWithoutChangingTheVerdict) {
    const WarningCase& c = GetParam();
    ShowFolder show;
    // Puts the model, music, font and shaders beside the script as well, so a case can name
    // data/cube.3ds or data/music.ogg without making it. The soundtrack lasts kMusicSeconds, 2
    // seconds, which the End suite counts from.
    writeCheckedShow(show, c.script);
    const ProcessResult checked = runCheck(show.path());
    EXPECT_EQ(checked.status, 0) << checked.err;
    // warningLines drops the other lines of stderr before the comparison, so an engine message
    // without the "warning: " prefix does not fail the case here. The whole of stderr is streamed
    // so that such a message shows up when the lists differ.
    EXPECT_EQ(warningLines(checked.err), c.warnings) << checked.err;
    // rfind at position 0 gives 0 only when stdout starts with "show: ", and npos otherwise. A
    // refused show prints no summary, so this backs up the status: a show with warnings still
    // counts as one that plays.
    EXPECT_EQ(checked.out.rfind("show: ", 0), 0u) << checked.out;
}

// Builds the exact line expected on stderr, with the prefix that warningLines filters by. Line
// numbers count from 1 in the script text: warning(8, "object 'ghost' is never enabled") gives
// "warning: data/script.txt(8): object 'ghost' is never enabled".
std::string warning(int line, const std::string& message) {
    return "warning: data/script.txt(" + std::to_string(line) + "): " + message;
}

// Lines 1-5 are the Header and Resources blocks, 6 opens Objects; with k object lines the
// Script block opens at line 8 + k and its events begin at 9 + k.
std::string warningScript(const std::string& objects, const std::string& events,
                          const std::string& more = "") {
    return "Header\nEnd\nResources\nwhite = image data/white.png\nEnd\nObjects\n" + objects +
           "End\nScript\n" + events + "@9 end\nEnd\n" + more;
}

// Pipe 1 draws source into a buffer that grab captures into one of grabbed (its "show"
// picks which) and screen shows in pipe 0. With no header line and one buffer line the
// objects stand at lines 8 to 10 and the events begin at line 13.
std::string captureScript(const std::string& header, const std::string& buffers,
                          const std::string& grabbed, const std::string& events) {
    return "Header\n" + header + "End\nResources\nwhite = image data/white.png\n" + buffers +
           "End\nObjects\nsource = layer (white)\ngrab = layer (" + grabbed +
           ")\nscreen = layer (" + grabbed + ")\nEnd\nScript\n" + events +
           "@0 enable (1 source grab)\n@0 enable screen\n@0 grab.renderToBuffer = 1\n@9 end\n"
           "End\n";
}

// An echo layer draws the old buffer, dot moves over it, grab captures both with feedback.
// Objects at lines 8-11, events from line 14.
std::string echoScript(const std::string& events) {
    return "Header\nEnd\nResources\nwhite = image data/white.png\ntrail = buffer 256\nEnd\n"
           "Objects\necho = layer (trail)\ndot = layer (white)\ngrab = layer (trail)\n"
           "view = layer (trail)\nEnd\nScript\n@0 pipe 1 = buffer 256\n"
           "@0 enable (1 echo dot grab)\n@0 enable view\n@0 grab.renderToBuffer = 1\n" +
           events + "@9 end\nEnd\n";
}

const char* const kCubeWithCamera = "cam = camera ()\ncube = 3ds (data/cube.3ds)\n";
// The same two objects the other way round. CameraDeclaredAfterTheModel enables them with the same
// event as CleanShow, cam named before cube, and still expects a warning: the order of declaration
// decides, not the order in the enable list.
const char* const kCameraAfterCube = "cube = 3ds (data/cube.3ds)\ncam = camera ()\n";
const char* const kBack = "back = layer (white)\n";

// Holds for a model drawn without a camera from the very start, since the time is part of the
// text. The late-start and camera-off cases expect 2.000 s and so spell out their own message.
const std::string kNoCamera =
    "3ds object 'cube' is drawn in pipe 0 at 0.000 s with no camera enabled before it";
// Fits only a 1024 pixel pipe in a 1280x720 show, whose smaller side is 720. Equal sizes are
// accepted: BufferPipeAsHighAsTheShow routes to 720 pixels and expects nothing. Without a size
// line the limit is 600, so the 601 pixel case has its own text.
const std::string kCropped =
    "pipe 1 is routed to a buffer of 1024 pixels, larger than the show's smaller side (720): "
    "its pictures are cropped";
const std::string kWhiteout =
    "layer 'grab' feeds buffer 'trail' back in pipe 1 with feedback 0.5 and layer 'echo' "
    "draws it there with alpha 0.8 at 0.000 s: 0.8 + 0.5 x 0.5 = 1.05 is not below 1, so "
    "the buffer brightens until it is white";

INSTANTIATE_TEST_SUITE_P(
    ObjectsAndBuffers, PreviewCheckWarningTest,
    testing::Values(
        WarningCase{
            "CleanShow",
            warningScript(std::string(kBack) + kCubeWithCamera, "@0 enable (back cam cube)\n"),
            {}},
        WarningCase{"ModelWithoutCamera",
                    warningScript("cube = 3ds (data/cube.3ds)\nback = layer (white)\n",
                                  "@0 enable (back cube)\n"),
                    {warning(11, kNoCamera)}},
        WarningCase{
            "CameraDeclaredAfterTheModel",
            warningScript(std::string(kBack) + kCameraAfterCube, "@0 enable (back cam cube)\n"),
            {warning(12, kNoCamera)}},
        // Before the start nothing is drawn: the warning gives the first time that is.
        WarningCase{"ModelWithoutCameraBeforeALateStart",
                    warningScript("cube = 3ds (data/cube.3ds)\nback = layer (white)\n",
                                  "@2 start\n@0 enable (back cube)\n"),
                    {warning(12,
                             "3ds object 'cube' is drawn in pipe 0 at 2.000 s with no camera "
                             "enabled before it")}},
        WarningCase{"CameraOffForAWhile",
                    warningScript(std::string(kBack) + kCubeWithCamera,
                                  "@0 enable (back cam cube)\n@2 disable cam\n@3 enable cam\n"),
                    {warning(13,
                             "3ds object 'cube' is drawn in pipe 0 at 2.000 s with no "
                             "camera enabled before it")}},
        WarningCase{"CameraInAnotherPipe",
                    warningScript(std::string(kBack) + kCubeWithCamera,
                                  "@0 enable (back cube)\n@0 enable (1 cam)\n"),
                    {warning(12, kNoCamera)}},
        WarningCase{"BufferNeverFilled",
                    "Header\nEnd\nResources\ntrail = buffer 256\nEnd\n"
                    "Objects\nscreen = layer (trail)\nEnd\nScript\n@0 enable screen\n@9 end\n"
                    "End\n",
                    {warning(7,
                             "layer 'screen' shows buffer 'trail', which no layer captures "
                             "a buffer pipe into")}},
        WarningCase{"BufferFilledAndShown",
                    captureScript("", "trail = buffer 256\n", "trail", "@0 pipe 1 = buffer 256\n"),
                    {}},
        // A layer shows only the images its "show" picks: a spare buffer in its list that
        // it never picks needs no filling.
        WarningCase{"SpareBufferNeverShown",
                    "Header\nEnd\nResources\nwhite = image data/white.png\nspare = buffer 64\n"
                    "End\nObjects\ngal = layer (white spare)\nEnd\nScript\n@0 enable gal\n"
                    "@9 end\nEnd\n",
                    {}},
        WarningCase{"SpareBufferShownLater",
                    "Header\nEnd\nResources\nwhite = image data/white.png\nspare = buffer 64\n"
                    "End\nObjects\ngal = layer (white spare)\nEnd\nScript\n@0 enable gal\n"
                    "@2 gal.show = 1\n@9 end\nEnd\n",
                    {warning(8,
                             "layer 'gal' shows buffer 'spare', which no layer captures a "
                             "buffer pipe into")}},
        WarningCase{"SpareBufferPassedByARamp",
                    "Header\nEnd\nResources\nwhite = image data/white.png\nspare = buffer 64\n"
                    "End\nObjects\ngal = layer (white spare white)\nEnd\nScript\n"
                    "@0 enable gal\n@0 gal.show = 0 to 2 in @2\n@9 end\nEnd\n",
                    {warning(8,
                             "layer 'gal' shows buffer 'spare', which no layer captures a "
                             "buffer pipe into")}},
        WarningCase{"BufferPipeHigherThanTheShow",
                    captureScript("size = 1280x720\n", "trail = buffer 1024\n", "trail",
                                  "@0 pipe 1 = buffer 1024\n"),
                    {warning(14, kCropped)}},
        WarningCase{"BufferPipeAsHighAsTheShow",
                    captureScript("size = 1280x720\n", "trail = buffer 720\n", "trail",
                                  "@0 pipe 1 = buffer 720\n"),
                    {}},
        WarningCase{"BufferPipeLargerThanTheDefaultShowLater",
                    captureScript("", "trail = buffer 601\n", "trail",
                                  "@0 pipe 1 = display\n@2 pipe 1 = buffer 601\n"),
                    {warning(14,
                             "pipe 1 is routed to a buffer of 601 pixels, larger than the "
                             "show's smaller side (600): its pictures are cropped")}},
        WarningCase{"BufferLargerThanThePipeCapturedFrom",
                    captureScript("", "trail = buffer 512\n", "trail", "@0 pipe 1 = buffer 256\n"),
                    {warning(5,
                             "buffer 'trail' is 512 pixels, but layer 'grab' captures it "
                             "from pipe 1, which draws 256 pixels")}},
        WarningCase{"BufferOfTheOldDefaultInADefaultPipeAt1080",
                    captureScript("size = 1920x1080\n", "trail = buffer 512\n", "trail",
                                  "@0 pipe 1 = buffer\n"),
                    {warning(6,
                             "buffer 'trail' is 512 pixels, but layer 'grab' captures it "
                             "from pipe 1, which draws 1024 pixels")}},
        WarningCase{"AutoBufferInADefaultPipeAt1080",
                    captureScript("size = 1920x1080\n", "trail = buffer auto\n", "trail",
                                  "@0 pipe 1 = buffer\n"),
                    {}},
        WarningCase{"CaptureIntoTheBufferOfThePipesSize",
                    captureScript("", "small = buffer 256\nbig = buffer 512\n", "small big",
                                  "@0 pipe 1 = buffer 256\n@0 grab.show = 0\n"),
                    {}},
        WarningCase{"CaptureIntoTheOtherBuffer",
                    captureScript("", "small = buffer 256\nbig = buffer 512\n", "small big",
                                  "@0 pipe 1 = buffer 256\n@0 grab.show = 1\n"),
                    {warning(6,
                             "buffer 'big' is 512 pixels, but layer 'grab' captures it from "
                             "pipe 1, which draws 256 pixels")}},
        WarningCase{"PipeIntoABufferNobodyCaptures",
                    warningScript(kBack,
                                  "@0 enable (back)\n@0 enable (2 back)\n"
                                  "@0 pipe 2 = buffer\n"),
                    {warning(12,
                             "pipe 2 is routed to a buffer, but no layer in it captures "
                             "what it draws")}},
        WarningCase{"ObjectNeverEnabled",
                    warningScript("back = layer (white)\nghost = layer (white)\n",
                                  "@0 enable back\n@0 ghost.r = 1\n"),
                    {warning(8, "object 'ghost' is never enabled")}},
        WarningCase{
            "TwoObjectsOfOneName",
            warningScript("back = layer (white)\nback = layer (white)\n", "@0 enable back\n"),
            {warning(8,
                     "object 'back' is declared again: events reach only the "
                     "first, at line 7")}},
        WarningCase{"TwoObjectsOfTwoNames",
                    warningScript("back = layer (white)\nback2 = layer (white)\n",
                                  "@0 enable (back back2)\n"),
                    {}},
        WarningCase{"SubScriptNeverCalled",
                    warningScript(kBack, "@0 enable back\n",
                                  "Sub:fade\n@0 back.alpha = 1 to 0 in @1\nEnd\n"),
                    {warning(13, "sub script 'fade' is never called")}},
        WarningCase{"PictureNeverUsed",
                    "Header\nEnd\nResources\nwhite = image data/white.png\n"
                    "spare = image data/white.png\nEnd\nObjects\nback = layer (white)\nEnd\n"
                    "Script\n@0 enable back\n@9 end\nEnd\n",
                    {warning(5, "picture 'spare' (data/white.png) is declared but never used")}}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// These cases depend on values or drawing order over the show's whole length.
// FeedbackRampsIntoAWhiteout goes from 0.3 to 0.5 in one second from @2, and the warning quotes
// the ramp's end, feedback 0.5 at 3.000 s, though the sum already reaches 1 a little earlier. A
// blending set at any time counts for the alpha rule: AlphaOnABlendingLayer sets it at @5, after
// the alpha ramp has ended, and expects nothing. In CaptureAfterWhatItCaptures the camera stands
// after grab without a warning, as only things drawn can be missed.
INSTANTIATE_TEST_SUITE_P(
    Timeline, PreviewCheckWarningTest,
    testing::Values(
        WarningCase{"CaptureBeforeWhatItCaptures",
                    "Header\nEnd\nResources\nwhite = image data/white.png\ntrail = buffer 256\n"
                    "End\nObjects\ngrab = layer (trail)\ndot = layer (white)\n"
                    "view = layer (trail)\nEnd\nScript\n@0 pipe 1 = buffer 256\n"
                    "@0 enable (1 grab dot)\n@0 enable view\n@0 grab.renderToBuffer = 1\n"
                    "@9 end\nEnd\n",
                    {warning(8,
                             "layer 'grab' captures pipe 1 before 'dot' is drawn in it "
                             "(declared at line 9), so the capture misses it: declare the "
                             "capturing layer after the objects it captures")}},
        WarningCase{"CaptureAfterWhatItCaptures",
                    "Header\nEnd\nResources\nwhite = image data/white.png\ntrail = buffer 256\n"
                    "End\nObjects\ndot = layer (white)\ngrab = layer (trail)\n"
                    "cam = camera ()\nview = layer (trail)\nEnd\nScript\n"
                    "@0 pipe 1 = buffer 256\n@0 enable (1 dot grab cam)\n@0 enable view\n"
                    "@0 grab.renderToBuffer = 1\n@9 end\nEnd\n",
                    {}},
        // dot misses the first capture but the second takes it in.
        WarningCase{"TwoCapturesAroundOneLayer",
                    "Header\nEnd\nResources\nwhite = image data/white.png\ntrail = buffer 256\n"
                    "End\nObjects\ngrab = layer (trail)\ndot = layer (white)\n"
                    "regrab = layer (trail)\nview = layer (trail)\nEnd\nScript\n"
                    "@0 pipe 1 = buffer 256\n@0 enable (1 grab dot regrab)\n@0 enable view\n"
                    "@0 grab.renderToBuffer = 1\n@0 regrab.renderToBuffer = 1\n@9 end\nEnd\n",
                    {}},
        WarningCase{"FeedbackAndEchoWhiteOut",
                    echoScript("@0 echo.blending = 1\n@0 echo.alpha = 0.8\n"
                               "@0 grab.feedback = 0.5\n"),
                    {warning(20, kWhiteout)}},
        // At exactly 1 the old picture never fades either.
        WarningCase{"FeedbackAndEchoWhiteOutAtExactlyOne",
                    echoScript("@0 echo.blending = 1\n@0 echo.alpha = 0.75\n"
                               "@0 grab.feedback = 0.5\n"),
                    {warning(20,
                             "layer 'grab' feeds buffer 'trail' back in pipe 1 with feedback "
                             "0.5 and layer 'echo' draws it there with alpha 0.75 at 0.000 s: "
                             "0.75 + 0.5 x 0.5 = 1 is not below 1, so the buffer brightens "
                             "until it is white")}},
        WarningCase{"FeedbackAndEchoFade",
                    echoScript("@0 echo.blending = 1\n@0 echo.alpha = 0.8\n"
                               "@0 grab.feedback = 0.3\n"),
                    {}},
        WarningCase{"FeedbackRampsIntoAWhiteout",
                    echoScript("@0 echo.blending = 1\n@0 echo.alpha = 0.8\n"
                               "@0 grab.feedback = 0.3\n@2 grab.feedback = 0.3 to 0.5 in @1\n"),
                    {warning(21,
                             "layer 'grab' feeds buffer 'trail' back in pipe 1 with "
                             "feedback 0.5 and layer 'echo' draws it there with alpha 0.8 "
                             "at 3.000 s: 0.8 + 0.5 x 0.5 = 1.05 is not below 1, so the "
                             "buffer brightens until it is white")}},
        WarningCase{"OpaqueEchoWithFeedback",
                    echoScript("@0 grab.feedback = 0.3\n"),
                    {warning(18,
                             "layer 'grab' feeds buffer 'trail' back in pipe 1 with "
                             "feedback 0.3 and layer 'echo' draws it there with alpha 1 "
                             "(opaque) at 0.000 s: 1 + 0.3 x 0.3 = 1.09 is not below 1, so "
                             "the buffer brightens until it is white")}},
        WarningCase{"FeedbackOfOneWithoutAnEcho",
                    captureScript("", "trail = buffer 256\n", "trail",
                                  "@0 pipe 1 = buffer 256\n@0 grab.feedback = 1\n"),
                    {warning(14,
                             "layer 'grab' feeds buffer 'trail' back in pipe 1 with feedback 1 "
                             "at 0.000 s: 1 x 1 = 1 is not below 1, so the buffer brightens "
                             "until it is white")}},
        WarningCase{"FeedbackBelowOneWithoutAnEcho",
                    captureScript("", "trail = buffer 256\n", "trail",
                                  "@0 pipe 1 = buffer 256\n@0 grab.feedback = 0.9\n"),
                    {}},
        WarningCase{"AlphaOnAnOpaqueLayer",
                    warningScript(kBack, "@0 enable back\n@0 back.alpha = 0 to 1 in @2\n"),
                    {warning(11,
                             "layer 'back' has its alpha keyed, but its blending is 0 all "
                             "along: alpha only counts with blending 1 or 2")}},
        WarningCase{"AlphaOnABlendingLayer",
                    warningScript(kBack,
                                  "@0 enable back\n@0 back.alpha = 0 to 1 in @2\n"
                                  "@5 back.blending = 1\n"),
                    {}},
        WarningCase{"DisableWithoutItsPipe",
                    warningScript(kBack,
                                  "@0 enable (1 back)\n@0 enable (2 back)\n"
                                  "@0 pipe 1 = buffer 64\n@0 pipe 2 = buffer 64\n"
                                  "@5 disable back\n"),
                    {warning(12,
                             "pipe 1 is routed to a buffer, but no layer in it captures "
                             "what it draws"),
                     warning(13,
                             "pipe 2 is routed to a buffer, but no layer in it captures "
                             "what it draws"),
                     warning(14,
                             "'back' is disabled in pipe 0, where it is never enabled: it "
                             "is enabled in pipes 1 and 2 and stays on there")}},
        WarningCase{"DisableInItsPipe",
                    warningScript(kBack,
                                  "@0 enable (1 back)\n@0 enable back\n"
                                  "@0 pipe 1 = buffer 64\n@5 disable (1 back)\n"
                                  "@6 disable back\n"),
                    {warning(12,
                             "pipe 1 is routed to a buffer, but no layer in it captures "
                             "what it draws")}}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Text, PreviewCheckWarningTest,
    testing::Values(
        WarningCase{"OneNumberTime",
                    warningScript(kBack, "@0 enable back\n#2 back.r = 0.5\n"),
                    {warning(11, "#2 is bar 2, beat 2: did you mean #2.0?")}},
        WarningCase{"BarAndBeatTime",
                    warningScript(kBack, "@0 enable back\n#2.0 back.r = 0.5\n#0 back.g = 1\n"),
                    {}},
        WarningCase{"BeatPastTheBar",
                    warningScript(kBack, "@0 enable back\n@0 back.r = 0 to 1 in #0.5\n"),
                    {warning(11,
                             "#0.5 is beat 5 of bar 0, but a bar has 4 beats (0 to 3): it "
                             "is #1.1")}},
        WarningCase{"TimePassedToASubScript",
                    warningScript(kBack, "@0 enable back\n@0 run (fade (#1.4))\n",
                                  "Sub:fade\n%0 back.r = 0.5\nEnd\n"),
                    {warning(11,
                             "#1.4 is beat 4 of bar 1, but a bar has 4 beats (0 to 3): it "
                             "is #2.0")}},
        WarningCase{"BeatWithAFractionInTheBar",
                    warningScript(kBack, "@0 enable back\n#0.3.5 back.r = 0.5\n"),
                    {}},
        WarningCase{"NegativeRampDuration",
                    warningScript(kBack, "@0 enable back\n@2 back.r = 0 to 1 in @-1\n"),
                    {warning(11,
                             "the ramp's duration @-1 is negative: it is taken as 0, a "
                             "jump to the to-value")}},
        WarningCase{"RampStartingBeforeTheCall",
                    warningScript(kBack, "@0 enable back\n@2 run (fade)\n",
                                  "Sub:fade\n@-1 back.r = 0 to 1 in @2\nEnd\n"),
                    {}},
        WarningCase{"UnclosedParenthesis",
                    warningScript(kBack, "@0 enable (back\n"),
                    {warning(10,
                             "unbalanced parentheses: a '(' is never closed, so its group "
                             "runs to the end of the line")}},
        WarningCase{"StrayClosingParenthesis",
                    "Header\ntitle = First)\nEnd\nResources\nwhite = image data/white.png\n"
                    "End\nObjects\nback = layer (white)\nEnd\nScript\n@0 enable back\n"
                    "@9 end\nEnd\n",
                    {warning(2,
                             "unbalanced parentheses: a ')' closes no group and is read as "
                             "text")}},
        WarningCase{"ParenthesisInQuotes",
                    "Header\ntitle = \"First (light\"\nEnd\n"
                    "Resources\nwhite = image data/white.png\nEnd\nObjects\n"
                    "back = layer (white)\nEnd\nScript\n@0 enable back\n@9 end\nEnd\n",
                    {}},
        WarningCase{"BufferSizeNotANumber",
                    "Header\nEnd\nResources\nwhite = image data/white.png\n"
                    "trail = buffer 256px\nEnd\nObjects\nback = layer (white)\nEnd\nScript\n"
                    "@0 enable back\n@9 end\nEnd\n",
                    {warning(5,
                             "buffer 'trail' has the size '256px', which is not a number or "
                             "auto: it reads as 256")}},
        WarningCase{"BufferSizeWithASwitch",
                    "Header\nEnd\nResources\nwhite = image data/white.png\n"
                    "trail = buffer (256 -nearest)\nauto = buffer (auto)\nEnd\nObjects\n"
                    "back = layer (white)\nEnd\nScript\n@0 enable back\n@9 end\nEnd\n",
                    {}}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    End, PreviewCheckWarningTest,
    testing::Values(
        WarningCase{"NoEnd",
                    "Header\nEnd\nResources\nwhite = image data/white.png\nEnd\nObjects\n"
                    "back = layer (white)\nEnd\nScript\n@0 enable back\nEnd\n",
                    {warning(9,
                             "the show has no end line: it plays until Escape is pressed or "
                             "the window is closed")}},
        WarningCase{"EndsLongAfterTheSoundtrack",
                    "Header\nmusic = data/music.ogg\nEnd\nResources\n"
                    "white = image data/white.png\nEnd\nObjects\nback = layer (white)\nEnd\n"
                    "Script\n@0 enable back\n@3.5 end\nEnd\n",
                    {warning(12,
                             "the show ends at 3.500 s (#0.3.5), more than a second after "
                             "its soundtrack (2.000 s): the last part is silent")}},
        WarningCase{"EndsWithinASecondOfTheSoundtrack",
                    "Header\nmusic = data/music.ogg\nEnd\nResources\n"
                    "white = image data/white.png\nEnd\nObjects\nback = layer (white)\nEnd\n"
                    "Script\n@0 enable back\n@3 end\nEnd\n",
                    {}}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// Lines 1-5 are the Header and the Resources block with its font, 6 opens Objects: the
// texts stand from line 7.
std::string fontScript(const std::string& objects, const std::string& events) {
    return "Header\nEnd\nResources\nsans = font data/sans.ttf\nEnd\nObjects\n" + objects +
           "End\nScript\n" + events + "@9 end\nEnd\n";
}

// The common tail of the UTF-8 warnings. It opens with the ")" that closes the "(0xE9 after ..."
// each case begins, so it must be joined directly to that text. A text is reported once, with its
// first bad byte and a count of the rest: "Caf\xE9 \xE0 la carte" has two such bytes, so the
// warning names 0xE9 and says "and 1 more".
const char* const kNotUtf8 =
    "): each draws as U+FFFD, the replacement mark, not as the letter meant; save the script "
    "as UTF-8";

// Words the font cannot draw as written: letters it lacks, once per letter, and bytes
// that are not UTF-8 (a script saved as Latin-1), once per text.
INSTANTIATE_TEST_SUITE_P(
    TextObjects, PreviewCheckWarningTest,
    testing::Values(
        WarningCase{
            "LettersTheFontLacks",
            fontScript("a = text (sans \"ᚠxᚠ\")\nb = text (sans \"ᚠ ᚢ\")\n", "@0 enable (a b)\n"),
            {warning(7,
                     "the font 'sans' has no letter 'ᚠ' (U+16A0): text 'a' shows the "
                     "font's missing-letter box in its place"),
             warning(8,
                     "the font 'sans' has no letter 'ᚢ' (U+16A2): text 'b' shows the "
                     "font's missing-letter box in its place")}},
        WarningCase{"LettersTheFontHas",
                    fontScript("a = text (sans \"é ß ł\\n\xEF\xBF\xBD\")\n", "@0 enable a\n"),
                    {}},
        WarningCase{"WordsNotInUtf8",
                    fontScript("a = text (sans \"Caf\xE9 \xE0 la carte\")\n"
                               "b = text (sans \"\xC9t\xE9\")\n"
                               "c = text (sans \"greetings to everyone\\n\xE9t\xE9\")\n",
                               "@0 enable (a b c)\n"),
                    {warning(7, std::string("text 'a' has bytes that are not UTF-8 in its "
                                            "words (0xE9 after 'Caf', and 1 more") +
                                    kNotUtf8),
                     warning(8, std::string("text 'b' has bytes that are not UTF-8 in its "
                                            "words (0xC9 at the start, and 1 more") +
                                    kNotUtf8),
                     warning(9, std::string("text 'c' has bytes that are not UTF-8 in its "
                                            "words (0xE9 after '...to everyone\\n', and 1 "
                                            "more") +
                                    kNotUtf8)}}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// A line that follows a level in a show without music: the level stays 0 all along.
INSTANTIATE_TEST_SUITE_P(
    MusicLevels, PreviewCheckWarningTest,
    testing::Values(
        WarningCase{"LevelWithoutMusic",
                    warningScript("back = layer (white)\n",
                                  "@0 enable back\n@1 back.zoom = 90 to 110 by bass until @2\n"
                                  "@3 back.zoom = 90 to 110 by treble until @4\n"),
                    {warning(11, "the show has no music line: every level it follows stays 0")}},
        // A shader's level or the music channel is named at the first such object.
        WarningCase{"ShaderWithoutMusic",
                    warningScript("back = layer (white)\nplain = shader (data/plain.frag)\n"
                                  "pulse = shader (data/pulse.frag)\n"
                                  "spectrum = shader (data/plain.frag music)\n",
                                  "@0 enable (back plain pulse spectrum)\n"),
                    {warning(9,
                             "shader 'pulse' reads the music, but the show has no music "
                             "line: it reads silence")}},
        WarningCase{"ShaderWithMusic",
                    "Header\nmusic = data/music.ogg\nEnd\nResources\nEnd\nObjects\n"
                    "pulse = shader (data/pulse.frag music)\nEnd\nScript\n"
                    "@0 enable pulse\n@2 end\nEnd\n",
                    {}},
        WarningCase{"LevelWithMusic",
                    "Header\nmusic = data/music.ogg\nEnd\nResources\nwhite = image data/white.png\n"
                    "End\nObjects\nback = layer (white)\nEnd\nScript\n@0 enable back\n"
                    "@1 back.zoom = 90 to 110 by bass until @2\n@3 end\nEnd\n",
                    {}}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

}  // namespace
