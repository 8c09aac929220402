// A render node has no X server: with no DISPLAY, vesk-render draws through an offscreen
// context, and its frames must be the bytes the same render draws in a window.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/tools/vesk-render/TrailShow.h"

namespace {

const double kLeastLitShare = 0.05;

using Environment = std::vector<std::pair<std::string, const char*>>;

// Both draw with Mesa's llvmpipe, whatever GPU the machine has: Xvfb has no other.
Environment inWindow(const PrivateDisplay& screen) {
    return {{"DISPLAY", screen.name().c_str()}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};
}

Environment withoutDisplay() {
    return {{"DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}, {"LIBGL_ALWAYS_SOFTWARE", "1"}};
}

bool hasEscapeCodes(const ProcessResult& run) {
    return run.out.find('\x1b') != std::string::npos || run.err.find('\x1b') != std::string::npos;
}

// The share of a PNG picture's bytes that are not near black (0..1), 0 when it cannot be
// read: two renders that draw nothing would be the same bytes too.
double litShare(const std::string& png) {
    RgbPicture picture;
    if (!readRgbPng(png, picture) || picture.rgb.empty()) return 0;
    size_t lit = 0;
    for (uint8_t byte : picture.rgb) lit += byte > 16;
    return static_cast<double>(lit) / static_cast<double>(picture.rgb.size());
}

struct OutputCase {
    const char* name;
    std::vector<std::string> args;  // all but --out
    const char* out;                // a .png still or a folder of frames
};

// Renders with args twice, in a window on screen into window-OUT and with no display into
// offscreen-OUT; false (the test has failed and said why) when either render fails.
bool renderBothWays(const PrivateDisplay& screen, const ShowFolder& show,
                    std::vector<std::string> args, const std::string& out) {
    args.insert(args.end(), {"--out", "window-" + out});
    const ProcessResult windowed =
        runProgram(VESK_RENDER, args, show.path(), inWindow(screen), 120);
    EXPECT_EQ(windowed.status, 0) << windowed.err;
    args.back() = "offscreen-" + out;
    const ProcessResult offscreen =
        runProgram(VESK_RENDER, args, show.path(), withoutDisplay(), 120);
    EXPECT_EQ(offscreen.status, 0) << offscreen.err;
    EXPECT_FALSE(hasEscapeCodes(offscreen)) << offscreen.err;
    return windowed.status == 0 && offscreen.status == 0;
}

class HeadlessRender : public testing::TestWithParam<OutputCase> {};

// The buffer pipes copy from the frame (glCopyTexImage2D), the trail feeds back, a model
// is drawn with depth, and --size letterboxes the picture between black bars at the
// sides and above and below.
TEST_P(HeadlessRender, FramesAreTheWindowsBytes) {
    const OutputCase& c = GetParam();
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning()) << "Xvfb did not start";
    ShowFolder show;
    writeTrailShow(show);
    ASSERT_TRUE(renderBothWays(screen, show, c.args, c.out));
    const std::string windowOut = std::string("window-") + c.out;
    const std::string offscreenOut = std::string("offscreen-") + c.out;

    std::vector<std::string> frames = {""};
    if (fileBytes(show.file(windowOut)).empty()) {
        const std::set<std::string> listing = folderListing(show.file(windowOut));
        ASSERT_EQ(listing, folderListing(show.file(offscreenOut)));
        ASSERT_FALSE(listing.empty());
        frames.assign(listing.begin(), listing.end());
    }
    for (const std::string& frame : frames) {
        const std::string a = show.file(windowOut + (frame.empty() ? "" : "/" + frame));
        const std::string b = show.file(offscreenOut + (frame.empty() ? "" : "/" + frame));
        EXPECT_GT(litShare(a), kLeastLitShare) << frame;
        EXPECT_TRUE(fileBytes(a) == fileBytes(b))
            << frame << ": " << differingBytes(a, b) << " bytes differ";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, HeadlessRender,
    testing::Values(
        // while the trail grows, at the show's own size, after every earlier frame
        OutputCase{"Still", {"--at", "@0.45", "--fps", "20"}, "still.png"},
        // pillarboxed (16:9), a range that catches up first, across the trail's pipe
        // drawing on the display and going back to its buffer
        OutputCase{"LetterboxedRange",
                   {"--fps", "20", "--from", "@0.55", "--to", "@0.75", "--size", "640x360"},
                   "frames"},
        // bars above and below, drawn alone
        OutputCase{"QuickSquareStill", {"--at", "@0.9", "--quick", "--size", "400x400"}, "square.png"}),
    [](const testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// Shaders find their OpenGL 2.0 functions through the context they are drawn in: a
// plasma drawn by pipe 1 into a buffer, read through a channel by a post shader whose
// uniform the script ramps.
TEST(HeadlessShaderRender, FramesAreTheWindowsBytes) {
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning()) << "Xvfb did not start";
    ShowFolder show;
    ASSERT_TRUE(show.write("data/plasma.frag",
                           "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                           "    vec2 uv = fragCoord / iResolution.xy;\n"
                           "    fragColor = vec4(0.5 + 0.5 * cos(iTime + uv.xyx * 6.0 + "
                           "vec3(0, 2, 4)), 1.0);\n}\n"));
    ASSERT_TRUE(show.write("data/post.frag",
                           "uniform float amount;\n"
                           "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                           "    vec2 uv = fragCoord / iResolution.xy;\n"
                           "    vec4 seen = texture2D(iChannel0, uv + 0.02 * sin(uv.yx * 20.0));\n"
                           "    fragColor = mix(seen, vec4(uv, beat, 1.0), amount);\n}\n"));
    ASSERT_TRUE(
        show.script("Header\nEnd\nResources\nbuf = buffer 256\nEnd\n"
                    "Objects\nplasma = shader (data/plasma.frag)\ngrab = layer (buf)\n"
                    "post = shader (data/post.frag buf)\nEnd\n"
                    "Script\n@0 pipe 1 = buffer 256\n@0 enable (1 plasma grab)\n"
                    "@0 grab.renderToBuffer = 1\n@0 enable post\n"
                    "@0 post.amount = 0 to 0.5 in @1 using smooth\n@1 end\nEnd\n"));
    ASSERT_TRUE(renderBothWays(screen, show, {"--at", "@0.6", "--fps", "20"}, "still.png"));
    const std::string window = show.file("window-still.png");
    const std::string offscreen = show.file("offscreen-still.png");
    EXPECT_GT(litShare(window), kLeastLitShare);
    EXPECT_TRUE(fileBytes(window) == fileBytes(offscreen))
        << differingBytes(window, offscreen) << " bytes differ";
}

// The output that writes nothing draws and reads back every frame too.
TEST(HeadlessRenderNull, DrawsEveryFrameWithoutDisplay) {
    ShowFolder show;
    writeTrailShow(show);
    const ProcessResult run =
        runProgram(VESK_RENDER, {"--null", "--fps", "20"}, show.path(), withoutDisplay(), 120);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("Rendered 21 frames in ", 0), 0u) << run.out;
    EXPECT_FALSE(hasEscapeCodes(run)) << run.err;
}

}  // namespace
