// The web release in headless Chromium: what the page draws against vesk-render, the
// start button and the soundtrack, the bundled show to its end, and what the page and
// the release command do with a broken show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/app/RenderedFiles.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/PictureTable.h"
#include "tests/web/WebFrameTimes.h"
#include "tests/web/WebReleases.h"

namespace {

// "Within the error of another GL implementation": at most 0.1% of the pixels may differ
// by more than 3% in a channel.
constexpr double kMostDifferentShare = 0.001;
constexpr int kChannelTolerance = 255 * 3 / 100;
constexpr int kFrameSeconds = 600;

class WebTest : public testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (webUnavailable(reason)) GTEST_SKIP() << reason;
    }
};

// A number in the driver's one line of JSON, after "name":.
double jsonNumber(const std::string& json, const std::string& name) {
    const size_t at = json.find("\"" + name + "\":");
    if (at == std::string::npos) return -999.0;
    return std::atof(json.c_str() + at + name.size() + 3);
}

std::string jsonText(const std::string& json, const std::string& name) {
    const size_t at = json.find("\"" + name + "\":\"");
    if (at == std::string::npos) return "";
    const size_t begin = at + name.size() + 4;
    return json.substr(begin, json.find('"', begin) - begin);
}

bool hasNoErrors(const std::string& json) {
    return json.find("\"errors\":[]") != std::string::npos;
}

double differentShare(const RgbPicture& a, const RgbPicture& b) {
    size_t different = 0;
    const size_t pixels = static_cast<size_t>(a.width) * a.height;
    for (size_t p = 0; p < pixels; ++p) {
        for (int c = 0; c < 3; ++c) {
            if (std::abs(a.rgb[p * 3 + c] - b.rgb[p * 3 + c]) > kChannelTolerance) {
                ++different;
                break;
            }
        }
    }
    return static_cast<double>(different) / static_cast<double>(pixels);
}

// The share of the pixels of rect that differ by more than the tolerance in a channel.
double differentShareIn(const RgbPicture& a, const RgbPicture& b, const PixelRect& rect) {
    size_t different = 0;
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const size_t p = (static_cast<size_t>(y) * a.width + x) * 3;
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a.rgb[p + c] - b.rgb[p + c]) > kChannelTolerance) {
                    ++different;
                    break;
                }
            }
        }
    }
    const size_t pixels = static_cast<size_t>(rect.right - rect.left) * (rect.bottom - rect.top);
    return static_cast<double>(different) / static_cast<double>(pixels);
}

class WebFrameTest : public WebTest, public testing::WithParamInterface<WebFrameTime> {};

TEST_P(WebFrameTest, PageHeldAtATimeDrawsWhatVeskRenderDraws) {
    const WebFrameTime& frame = GetParam();
    const std::string shot = madeFolder() + "/page-" + folderName(frame.show) + "-" +
                             std::to_string(frame.timeMs) + ".png";
    const ProcessResult run = runPageDriver(
        {"frame", releaseFolder(frame.show), "at=" + std::to_string(frame.timeMs), shot},
        kFrameSeconds);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(jsonText(run.out, "state"), "held") << run.out;
    EXPECT_TRUE(hasNoErrors(run.out)) << run.out;
    RgbPicture page, rendered;
    ASSERT_TRUE(readRgbPng(shot, page));
    ASSERT_TRUE(readRgbPng(referenceFrame(frame.show, frame.timeMs), rendered));
    ASSERT_EQ(page.width, rendered.width);
    ASSERT_EQ(page.height, rendered.height);
    EXPECT_LE(differentShare(page, rendered), kMostDifferentShare) << shot;
}

std::string frameName(const testing::TestParamInfo<WebFrameTime>& info) {
    std::string show = info.param.show;
    for (char& c : show) c = c == '/' ? '_' : c;
    return show + "_at_" + std::to_string(info.param.timeMs);
}

INSTANTIATE_TEST_SUITE_P(Examples, WebFrameTest, testing::ValuesIn(kWebFrameTimes), frameName);

// The page decodes and analyses the soundtrack with the engine's own code: at every time
// the frame's red, green and blue (bass, mid and treble) are vesk-render's within 1%, and
// the lower quarter, a shader reading the music channel and the spectrum textures, is
// vesk-render's within the error of another GL.
TEST_F(WebTest, LevelsInThePageAreTheNativeOnesWithinOnePercent) {
    const int kLevelTolerance = 255 / 100 + 1;  // 1% and the rounding to a byte
    for (unsigned timeMs : kWebLevelTimes) {
        SCOPED_TRACE(timeMs);
        const std::string shot = madeFolder() + "/page-levels-" + std::to_string(timeMs) + ".png";
        const ProcessResult run = runPageDriver(
            {"frame", releaseFolder("levels"), "at=" + std::to_string(timeMs) + "&quick", shot},
            kFrameSeconds);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(hasNoErrors(run.out)) << run.out;
        RgbPicture page, rendered;
        ASSERT_TRUE(readRgbPng(shot, page));
        ASSERT_TRUE(readRgbPng(referenceFrame("levels", timeMs), rendered));
        const size_t centre = (static_cast<size_t>(page.height / 2) * page.width + page.width / 2) * 3;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(page.rgb[centre + c], rendered.rgb[centre + c], kLevelTolerance)
                << "channel " << c;
        }
        // Two rows kept off the strip's edge, where the two GLs may round apart.
        const PixelRect strip{0, page.height * 3 / 4 + 2, page.width, page.height - 2};
        EXPECT_LE(differentShareIn(page, rendered, strip), kMostDifferentShare);
    }
}

// Every kind of picture a show may hold, drawn plainly and blended over black: each
// picture's cells are compared on their own, so that a picture read otherwise than
// vesk reads it (refused, other bytes, another alpha) is named. The kinds vesk here reads
// wrongly are compared with vesk's drawing of their stated pixels. A cell is a few
// thousand pixels, so it may differ in somewhat more of them than a whole frame.
TEST_F(WebTest, PageReadsEveryKindOfPictureAsVeskDoes) {
    constexpr double kMostDifferentInCell = 0.01;
    const std::string shot = madeFolder() + "/page-pictures.png";
    const ProcessResult run = runPageDriver(
        {"frame", releaseFolder("pictures"), "at=" + std::to_string(kPictureTableMs) + "&quick",
         shot},
        kFrameSeconds);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(jsonText(run.out, "state"), "held") << run.out;
    EXPECT_TRUE(hasNoErrors(run.out)) << run.out;
    EXPECT_EQ(run.out.find("Unable to load an image"), std::string::npos) << run.out;
    RgbPicture page, rendered;
    ASSERT_TRUE(readRgbPng(shot, page));
    ASSERT_TRUE(readRgbPng(referenceFrame("pictures", kPictureTableMs), rendered));
    ASSERT_EQ(page.width, 800);
    ASSERT_EQ(page.height, 600);
    ASSERT_EQ(rendered.width, 800);
    ASSERT_EQ(rendered.height, 600);
    for (int i = 0; i < kPictureCount; ++i) {
        EXPECT_LE(differentShareIn(page, rendered, plainCell(i)), kMostDifferentInCell)
            << kPictureKinds[i].name << " drawn plainly";
        EXPECT_LE(differentShareIn(page, rendered, blendedCell(i)), kMostDifferentInCell)
            << kPictureKinds[i].name << " blended";
    }
}

// Nothing plays before the click; after it, the music plays from the show's start time
// on, in step with the wall clock.
TEST_F(WebTest, StartButtonStartsTheMusicAtTheShowsStartTime) {
    const int waitMs = 2000;
    const ProcessResult run =
        runPageDriver({"music", releaseFolder("music"), std::to_string(waitMs)}, kFrameSeconds);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(jsonText(run.out, "state"), "playing") << run.out;
    EXPECT_EQ(jsonNumber(run.out, "before"), -1.0) << run.out;
    const double start = kMusicStartMs / 1000.0;
    const double elapsed = jsonNumber(run.out, "elapsed");
    const double elapsedAtMost = jsonNumber(run.out, "elapsedAtMost");
    const double after = jsonNumber(run.out, "after");
    EXPECT_GE(elapsed, waitMs / 1000.0) << run.out;
    // The page may start the music a little after the click (the audio context wakes up),
    // never from another place in the file. The audio clock moves a buffer at a time, so
    // it may read up to a few buffers ahead of the page's own clock.
    EXPECT_LE(after, start + elapsedAtMost + 0.15) << run.out;
    EXPECT_GE(after, start + elapsed - 0.75) << run.out;
    EXPECT_TRUE(hasNoErrors(run.out)) << run.out;
}

// Plays the whole bundled show at the machine's pace, and prints the figures of a run.
TEST_F(WebTest, BundledShowPlaysToItsEndWithoutAConsoleError) {
    const ProcessResult run = runPageDriver({"whole", releaseFolder("bundled")}, 900);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(jsonText(run.out, "state"), "ended") << run.out;
    EXPECT_TRUE(hasNoErrors(run.out)) << run.out;
    EXPECT_GT(jsonNumber(run.out, "frames"), 0.0) << run.out;
    std::printf("bundled show in the page: %s\n", run.out.c_str());
}

// A picture the page cannot fetch: the engine's own lines in the console, and the show
// goes on without it, as vesk's does.
TEST_F(WebTest, PictureThatFailsToLoadIsReportedAndTheShowGoesOn) {
    const std::string copy = madeFolder() + "/broken-layer";
    runProgram("/bin/cp", {"-r", releaseFolder("layer"), copy}, "/", {});
    std::remove((copy + "/data/title.png").c_str());
    const ProcessResult run = runPageDriver(
        {"frame", copy, "at=500&quick", madeFolder() + "/broken-layer.png"}, kFrameSeconds);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(jsonText(run.out, "state"), "held") << run.out;
    EXPECT_NE(run.out.find("Unable to load an image: Couldn't open data/title.png"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Image 'title' not declared in Resources block"), std::string::npos)
        << run.out;
}

// A shader that does not compile is named with its own line numbers in the page too,
// also when it uses derivatives, before which the browser's GL adds a line of its own.
struct BrokenShader {
    const char* name;
    const char* text;
};

const BrokenShader kBrokenShaders[] = {
    {"plain",
     "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
     "    float edge = fragCoord.x;\n"
     "    fragColor = vec4(edge) + notDeclared;\n"
     "}\n"},
    {"derivatives",
     "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
     "    float edge = fwidth(fragCoord.x);\n"
     "    fragColor = vec4(edge) + notDeclared;\n"
     "}\n"},
};

class BrokenShaderWebTest : public WebTest, public testing::WithParamInterface<BrokenShader> {};

TEST_P(BrokenShaderWebTest, ErrorNamesTheFilesOwnLine) {
    const std::string copy = madeFolder() + "/broken-shader-" + GetParam().name;
    runProgram("/bin/rm", {"-rf", copy}, "/", {});
    runProgram("/bin/cp", {"-r", releaseFolder("post/vignette"), copy}, "/", {});
    FILE* shader = std::fopen((copy + "/data/vignette.frag").c_str(), "wb");
    ASSERT_NE(shader, nullptr);
    std::fputs(GetParam().text, shader);
    std::fclose(shader);
    const ProcessResult run = runPageDriver(
        {"frame", copy, "at=500&quick", copy + ".png"}, kFrameSeconds);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("data/vignette.frag(3): "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("data/vignette.frag(2): "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("data/vignette.frag(4): "), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Shaders, BrokenShaderWebTest, testing::ValuesIn(kBrokenShaders),
                         [](const testing::TestParamInfo<BrokenShader>& info) {
                             return std::string(info.param.name);
                         });

// Shows the release command refuses for the web, with vesk's lines and no archive.
struct RefusedShow {
    const char* name;
    const char* script;
    const char* line;  // a line the command prints on stderr
};

const RefusedShow kRefusedShows[] = {
    {"missing_picture",
     "Resources\npic = image data/none.png\nEnd\nObjects\nback = layer (pic)\nEnd\n",
     "Unable to load an image: Couldn't open data/none.png"},
    {"unknown_object", "Resources\nEnd\nObjects\nback = sprite (pic)\nEnd\n",
     "External plugins are not supported in this version (script tried to load sprite as back)"},
    {"gif_picture",
     "Resources\npic = image data/pic.gif\nEnd\nObjects\nback = layer (pic)\nEnd\n",
     "release: data/pic.gif: a web release reads pictures as PNG, JPEG or BMP"},
    // vesk reads them (libjpeg, SDL's BMP loader); the page's stb_image does not.
    {"arithmetic_jpeg",
     "Resources\npic = image data/pic.jpg\nEnd\nObjects\nback = layer (pic)\nEnd\n",
     "release: data/pic.jpg: the web page cannot read this picture"},
    {"run_length_bmp",
     "Resources\npic = image data/pic.bmp\nEnd\nObjects\nback = layer (pic)\nEnd\n",
     "release: data/pic.bmp: the web page cannot read this picture"},
};

class RefusedWebReleaseTest : public WebTest, public testing::WithParamInterface<RefusedShow> {};

TEST_P(RefusedWebReleaseTest, IsRefusedWithTheLinesAndNothingIsWritten) {
    const RefusedShow& show = GetParam();
    const std::string folder = writtenShowsFolder() + "/" + show.name;
    const std::string out = madeFolder() + "/refused-" + show.name;
    runProgram("/bin/mkdir", {"-p", folder + "/data"}, "/", {});
    std::FILE* script = std::fopen((folder + "/data/script.txt").c_str(), "w");
    ASSERT_NE(script, nullptr);
    std::fprintf(script, "Header\ntitle = \"refused\"\nEnd\n%sScript\n@0 enable back\n@1 end\nEnd\n",
                 show.script);
    std::fclose(script);
    // The smallest GIF there is: one white pixel, which SDL_image reads and stb_image's
    // release is not asked to.
    const unsigned char gifBytes[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
                                      0x00, 0x80, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00,
                                      0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
                                      0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    std::FILE* gif = std::fopen((folder + "/data/pic.gif").c_str(), "wb");
    ASSERT_NE(gif, nullptr);
    std::fwrite(gifBytes, 1, sizeof gifBytes, gif);
    std::fclose(gif);
    ASSERT_TRUE(writeArithmeticJpeg(folder + "/data/pic.jpg"));
    ASSERT_TRUE(writeRunLengthBmp(folder + "/data/pic.bmp"));
    const ProcessResult run = runWebRelease(folder, out);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find(show.line), std::string::npos) << run.err;
    EXPECT_NE(access(out.c_str(), F_OK), 0) << out << " was made";
}

INSTANTIATE_TEST_SUITE_P(Shows, RefusedWebReleaseTest, testing::ValuesIn(kRefusedShows),
                         [](const testing::TestParamInfo<RefusedShow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
