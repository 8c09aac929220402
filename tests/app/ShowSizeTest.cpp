// Shows of any size and aspect, drawn by the real programs: the layer view, rotations,
// a camera's default aspect and feedback buffers at 16:9 sizes; vesk-render's --size;
// and the refusals of sizes that are none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/objects/MeshObjectModels.h"

namespace {

struct Size {
    int width;
    int height;
};
const Size kWideSizes[] = {{1280, 720}, {1920, 1080}};

std::string sizeText(const Size& size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

Rgb pixelAt(const RgbPicture& picture, int x, int y) {  // y from the top
    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

bool isLit(const Rgb& colour) {
    return colour.r + colour.g + colour.b > 60;
}

// The lit pixels' extent along one row (y fixed) or one column (x fixed): -1 when none.
int litRun(const RgbPicture& picture, int x, int y, bool alongRow) {
    const int length = alongRow ? picture.width : picture.height;
    int first = -1;
    int last = -1;
    for (int i = 0; i < length; ++i) {
        if (!isLit(alongRow ? pixelAt(picture, i, y) : pixelAt(picture, x, i))) continue;
        if (first < 0) first = i;
        last = i;
    }
    return first < 0 ? -1 : last - first + 1;
}

// Top left red, top right green, bottom left blue, bottom right white.
Picture quadrants() {
    Picture picture = solidPicture(16, 16, 255, 0, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (y < 8 && x >= 8) picture.set(x, y, 0, 255, 0);
            if (y >= 8 && x < 8) picture.set(x, y, 0, 0, 255);
            if (y >= 8 && x >= 8) picture.set(x, y, 255, 255, 255);
        }
    }
    return picture;
}

ProcessResult render(const ShowFolder& show, std::vector<std::string> args) {
    return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
}

// The still at time, read back; fails the test when it cannot be had.
RgbPicture still(const ShowFolder& show, const std::string& time,
                 const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args = {"--at", time, "--out", "still.png"};
    args.insert(args.end(), extra.begin(), extra.end());
    const ProcessResult run = render(show, args);
    EXPECT_EQ(run.status, 0) << run.err;
    RgbPicture picture;
    EXPECT_TRUE(readRgbPng(show.file("still.png"), picture));
    return picture;
}

void writeLayerShow(const ShowFolder& show, const Size& size, const std::string& settings) {
    ASSERT_TRUE(show.picture("data/pic.png", quadrants()));
    ASSERT_TRUE(show.script("Header\nsize = " + sizeText(size) +
                            "\nEnd\n"
                            "Resources\npic = image (data/pic.png -nearest)\nEnd\n"
                            "Objects\nback = layer (pic)\nEnd\n"
                            "Script\n@0 enable back\n" +
                            settings + "@1 end\nEnd\n"));
}

// zoom 100 fills the wide view to its corners; zoom 50 covers exactly its middle half
// in both directions, which only holds when the view is as high as the show's aspect.
TEST(ShowSizeTest, ALayerFillsTheWideViewAndHalvesItAtZoomFifty) {
    for (const Size& size : kWideSizes) {
        SCOPED_TRACE(sizeText(size));
        const int w = size.width;
        const int h = size.height;
        ShowFolder full;
        writeLayerShow(full, size, "");
        const RgbPicture whole = still(full, "@0.5");
        ASSERT_EQ(whole.width, w);
        ASSERT_EQ(whole.height, h);
        EXPECT_TRUE(near(pixelAt(whole, 1, 1), Rgb{255, 0, 0}));
        EXPECT_TRUE(near(pixelAt(whole, w - 2, 1), Rgb{0, 255, 0}));
        EXPECT_TRUE(near(pixelAt(whole, 1, h - 2), Rgb{0, 0, 255}));
        EXPECT_TRUE(near(pixelAt(whole, w - 2, h - 2), Rgb{255, 255, 255}));

        ShowFolder half;
        writeLayerShow(half, size, "@0 back.zoom = 50\n");
        const RgbPicture middle = still(half, "@0.5");
        ASSERT_EQ(middle.width, w);
        EXPECT_NEAR(litRun(middle, 0, h / 2 + 2, true), w / 2, 2);
        EXPECT_NEAR(litRun(middle, w / 2 + 2, 0, false), h / 2, 2);
        EXPECT_TRUE(near(pixelAt(middle, w / 4 + 3, h / 4 + 3), Rgb{255, 0, 0}));
        EXPECT_TRUE(near(pixelAt(middle, w * 3 / 4 - 3, h * 3 / 4 - 3), Rgb{255, 255, 255}));
    }
}

// A layer turned a quarter keeps its shape: its width becomes its height, in pixels,
// because a view unit is as many pixels across as up.
TEST(ShowSizeTest, ARotatedLayerKeepsItsRightAngles) {
    for (const Size& size : kWideSizes) {
        SCOPED_TRACE(sizeText(size));
        ShowFolder show;
        writeLayerShow(show, size, "@0 back.zoom = 30\n@0 back.rotate = 90\n");
        const RgbPicture frame = still(show, "@0.5");
        const double pixelsPerUnit = size.width / 200.0;
        // Unturned: 60 units wide, 60 * height / width high; turned, the other way round.
        const double across = 60.0 * size.height / size.width * pixelsPerUnit;
        const double up = 60.0 * pixelsPerUnit;
        EXPECT_NEAR(litRun(frame, 0, size.height / 2 + 3, true), across, 2);
        EXPECT_NEAR(litRun(frame, size.width / 2 + 3, 0, false), up, 2);
    }
}

// A camera left at its defaults sees at the show's aspect: a cube straight ahead shows a
// square front face, as many pixels wide as high.
TEST(ShowSizeTest, ADefaultCameraShowsACubesFrontFaceSquare) {
    for (const Size& size : kWideSizes) {
        SCOPED_TRACE(sizeText(size));
        ShowFolder show;
        TestModel model;
        model.meshes.push_back(cubeMesh("box", 0.5f, ""));
        ASSERT_TRUE(writeBytes(show.file("data/box.3ds"), encode3ds(model)));
        ASSERT_TRUE(show.script("Header\nsize = " + sizeText(size) +
                                "\nEnd\nResources\nEnd\n"
                                "Objects\ncam = camera ()\nbox = 3ds data/box.3ds\nEnd\n"
                                "Script\n@0 enable (cam box)\n@0 cam.pos.z = 3\n@1 end\nEnd\n"));
        const RgbPicture frame = still(show, "@0.5");
        ASSERT_EQ(frame.width, size.width);
        const int across = litRun(frame, 0, size.height / 2, true);
        const int up = litRun(frame, size.width / 2, 0, false);
        ASSERT_GT(across, 50);
        EXPECT_NEAR(across, up, 2);
    }
}

// At 1080 lines the default buffer is 1024 square: a capture with feedback 0.5 in a pipe
// routed to it converges to grey / (1 - 0.5 * 0.5) over the frames, and the buffer shown
// over the whole 16:9 view has that value to its corners.
TEST(ShowSizeTest, AFeedbackBufferOfTheDefaultSizeFillsA1080pView) {
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/grey.png", solidPicture(8, 8, 75, 75, 75)));
    ASSERT_TRUE(show.script(
        "Header\nsize = 1920x1080\nEnd\n"
        "Resources\ngrey = image (data/grey.png -nearest)\ntrail = buffer (auto -nearest)\nEnd\n"
        "Objects\nspot = layer (grey)\ngrab = layer (trail)\nview = layer (trail)\nEnd\n"
        "Script\n@0 pipe 1 = buffer\n@0 enable (1 spot grab)\n@0 enable view\n"
        "@0 grab.renderToBuffer = 1\n@0 grab.feedback = 0.5\n@2 end\nEnd\n"));
    const RgbPicture frame = still(show, "@1", {"--fps", "30"});
    ASSERT_EQ(frame.width, 1920);
    ASSERT_EQ(frame.height, 1080);
    const Rgb converged{100, 100, 100};
    for (const auto& [x, y] : {std::pair{960, 540}, {2, 2}, {1917, 2}, {2, 1077}, {1917, 1077}}) {
        EXPECT_TRUE(near(pixelAt(frame, x, y), converged, 3))
            << x << "," << y << " " << describe(pixelAt(frame, x, y));
    }
}

// --size draws the same show at another size: at the show's aspect it is the show
// drawn larger, at another aspect the picture sits centred between black bars.
TEST(ShowSizeTest, RenderSizeLetterboxesAnotherAspect) {
    ShowFolder show;
    writeLayerShow(show, Size{800, 600}, "");
    const RgbPicture wide = still(show, "@0.5", {"--size", "1920x1080"});
    ASSERT_EQ(wide.width, 1920);
    ASSERT_EQ(wide.height, 1080);
    for (int y : {0, 540, 1079}) {
        for (int x : {0, 239, 1680, 1919}) {
            EXPECT_TRUE(near(pixelAt(wide, x, y), Rgb{0, 0, 0}, 0)) << x << "," << y;
        }
    }
    EXPECT_TRUE(near(pixelAt(wide, 241, 1), Rgb{255, 0, 0}));
    EXPECT_TRUE(near(pixelAt(wide, 1678, 1078), Rgb{255, 255, 255}));

    const RgbPicture exact = still(show, "@0.5", {"--size", "1440x1080"});
    ASSERT_EQ(exact.width, 1440);
    for (int row = 0; row < 1080; row += 97) {
        for (int column = 0; column < 1440; column += 89) {
            const Rgb inWide = pixelAt(wide, column + 240, row);
            const Rgb alone = pixelAt(exact, column, row);
            ASSERT_TRUE(near(inWide, alone, 0)) << column << "," << row;
        }
    }
}

TEST(ShowSizeTest, RenderRefusesSizesThatAreNone) {
    ShowFolder show;
    writeLayerShow(show, Size{800, 600}, "");
    const std::string rule =
        "a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720";
    for (const char* size : {"1920x", "x1080", "0x600", "1920", "99999x99999", "-1x5", "1e3x2"}) {
        const ProcessResult run = render(show, {"--null", "--size", size});
        EXPECT_EQ(run.status, 1) << size;
        EXPECT_EQ(engineLines(run.err), std::vector<std::string>{"vesk-render: --size '" +
                                                                 std::string(size) + "': " + rule})
            << size;
    }
    // One odd side is as unencodable as two.
    for (const char* size : {"1281x721", "1280x721", "1281x720"}) {
        const ProcessResult odd = render(show, {"--video", "v.mp4", "--size", size});
        EXPECT_EQ(odd.status, 1) << size;
        EXPECT_EQ(engineLines(odd.err),
                  std::vector<std::string>{
                      "vesk-render: a video needs an even width and height; the frames would be " +
                      std::string(size) + " (give --size with even numbers)"});
    }
}

}  // namespace
