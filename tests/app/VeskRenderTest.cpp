// vesk-render, run as a program in temporary show folders.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"

namespace {

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;     // top row first
    Rgb at(int x, int y) const {  // y from the top
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return Rgb{p[0], p[1], p[2]};
    }
};

bool readFrame(const std::string& path, Frame& frame) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
    image.format = PNG_FORMAT_RGB;
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    frame.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, frame.rgb.data(), 0, nullptr) != 0;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Top half red, bottom half blue; a "fade" layer ramps its brightness from 0 at 0 s to
// 1 at 2 s. extraScript lines go at the end of the Script block.
void writeShow(const ShowFolder& show, const std::string& header, const std::string& extra) {
    Picture picture = solidPicture(16, 16, 255, 0, 0);
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) picture.set(x, y, 0, 0, 255);
    }
    ASSERT_TRUE(show.picture("data/pic.png", picture));
    ASSERT_TRUE(show.script("Header\n" + header +
                            "End\n"
                            "Resources\npic = image (data/pic.png -nearest)\nEnd\n"
                            "Objects\nfade = layer (pic)\nEnd\n"
                            "Script\n@0 enable fade\n"
                            "@0 fade.brightness = 0 to 1 in @2\n" +
                            extra + "End\n"));
}

ProcessResult render(const ShowFolder& show, const std::vector<std::string>& args) {
    return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
}

TEST(VeskRenderTest, RendersTheFrameAtAShowTimeUpright) {
    ShowFolder show;
    writeShow(show, "", "");
    const ProcessResult run = render(show, {"--at", "1500", "--out", "one.png"});
    ASSERT_EQ(run.status, 0) << run.err;
    Frame frame;
    ASSERT_TRUE(readFrame(show.file("one.png"), frame));
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 600);
    EXPECT_TRUE(near(frame.at(400, 100), Rgb{191, 0, 0})) << describe(frame.at(400, 100));
    EXPECT_TRUE(near(frame.at(400, 500), Rgb{0, 0, 191})) << describe(frame.at(400, 500));
}

TEST(VeskRenderTest, RefusesAShowWithoutEndTimeUnlessToIsGiven) {
    ShowFolder show;
    writeShow(show, "", "");
    const ProcessResult refused = render(show, {"--out", "frames"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("the show has no end time; give --to MS"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(std::filesystem::exists(show.file("frames/frame-000000.png")));

    const ProcessResult bounded = render(show, {"--out", "frames", "--to", "100", "--fps", "20"});
    EXPECT_EQ(bounded.status, 0) << bounded.err;
    EXPECT_TRUE(std::filesystem::exists(show.file("frames/frame-000002.png")));
    EXPECT_FALSE(std::filesystem::exists(show.file("frames/frame-000003.png")));
}

TEST(VeskRenderTest, WritesNumberedFramesWithProgressAndTellsHowToJoinThem) {
    ShowFolder show;
    writeShow(show, "music = data/song.ogg\n", "@0.5 end\n");
    const ProcessResult run = render(show, {"--out", "frames", "--fps", "10"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (int frame = 0; frame <= 5; ++frame) {
        EXPECT_TRUE(std::filesystem::exists(
            show.file("frames/frame-00000" + std::to_string(frame) + ".png")));
    }
    EXPECT_FALSE(std::filesystem::exists(show.file("frames/frame-000006.png")));
    EXPECT_NE(run.err.find("100% frame 6/6"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("ffmpeg -framerate 10 -i 'frames/frame-%06d.png' -ss 0.000 -i "
                           "'data/song.ogg'"),
              std::string::npos)
        << run.out;

    // Frame 3 is show time 300, and a frame rendered alone at 300 is the same picture.
    const ProcessResult single = render(show, {"--at", "300", "--out", "alone.png"});
    ASSERT_EQ(single.status, 0) << single.err;
    Frame inSequence, alone;
    ASSERT_TRUE(readFrame(show.file("frames/frame-000003.png"), inSequence));
    ASSERT_TRUE(readFrame(show.file("alone.png"), alone));
    EXPECT_EQ(inSequence.rgb, alone.rgb);
    EXPECT_TRUE(near(alone.at(10, 10), Rgb{38, 0, 0})) << describe(alone.at(10, 10));
}

TEST(VeskRenderTest, FromAndToPickTheRangeAndRunsRepeatExactly) {
    ShowFolder show;
    writeShow(show, "", "@0 fade.noise = 1\n@0.4 start\n");
    const std::vector<std::string> args = {"--out", "a",    "--from", "1000",
                                           "--to",  "1100", "--fps",  "20"};
    const ProcessResult first = render(show, args);
    ASSERT_EQ(first.status, 0) << first.err;
    std::vector<std::string> again = args;
    again[1] = "b";
    const ProcessResult second = render(show, again);
    ASSERT_EQ(second.status, 0) << second.err;
    for (const char* name : {"frame-000000.png", "frame-000001.png", "frame-000002.png"}) {
        const std::string bytes = fileBytes(show.file(std::string("a/") + name));
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, fileBytes(show.file(std::string("b/") + name))) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(show.file("a/frame-000003.png")));
    Frame frame;
    ASSERT_TRUE(readFrame(show.file("a/frame-000000.png"), frame));
    EXPECT_TRUE(near(frame.at(400, 100), Rgb{128, 0, 0}, 4)) << describe(frame.at(400, 100));
}

TEST(VeskRenderTest, BadArgumentsGetTheUsage) {
    ShowFolder show;
    writeShow(show, "", "");
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--out"},
                                                 {"--fps", "0", "--out", "x"},
                                                 {"--at", "-5", "--out", "x.png"},
                                                 {"--at", "10", "--to", "20", "--out", "x.png"},
                                                 {"--speed", "2", "--out", "x"},
                                                 {"--to", "100"}}) {
        const ProcessResult run = render(show, args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("usage: vesk-render --out DIR"), std::string::npos) << run.err;
    }
}

}  // namespace
