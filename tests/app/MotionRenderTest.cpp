// Motion through the real program: layers moved and tiled, a model turning about its
// pivot, and shows using every motion form that still render exactly when split.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/objects/MeshObjectModels.h"

namespace {

Rgb pixelAt(const RgbPicture& picture, int x, int y) {  // y from the top
    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

ProcessResult render(const ShowFolder& show, const std::vector<std::string>& args) {
    return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
}

// The still at time, drawn alone.
RgbPicture stillAt(const ShowFolder& show, const std::string& time) {
    RgbPicture frame;
    const ProcessResult run = render(show, {"--at", time, "--quick", "--out", "still.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(readRgbPng(show.file("still.png"), frame));
    return frame;
}

struct PixelCheck {
    int x, y;  // from the top-left corner of the 800 x 600 frame
    Rgb colour;
};

void expectPixels(const RgbPicture& frame, const std::vector<PixelCheck>& checks,
                  const std::string& what) {
    ASSERT_EQ(frame.width, 800) << what;
    for (const PixelCheck& c : checks) {
        EXPECT_TRUE(near(pixelAt(frame, c.x, c.y), c.colour))
            << what << " at " << c.x << "," << c.y << describe(pixelAt(frame, c.x, c.y));
    }
}

// Quadrants: red top left, blue top right, green bottom left, white bottom right.
Picture quadrants() {
    Picture picture = solidPicture(16, 16, 255, 0, 0);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (y < 8 && x >= 8) picture.set(x, y, 0, 0, 255);
            if (y >= 8) picture.set(x, y, x < 8 ? 0 : 255, 255, x < 8 ? 0 : 255);
        }
    }
    return picture;
}

void writeLayerShow(const ShowFolder& show, const std::string& lines) {
    ASSERT_TRUE(show.picture("data/quad.png", quadrants()));
    ASSERT_TRUE(
        show.script("Header\nEnd\nResources\npic = image (data/quad.png -repeat -nearest)\n"
                    "End\nObjects\npic = layer (pic)\nEnd\nScript\n@0 enable (pic)\n" +
                    lines + "@2 end\nEnd\n"));
}

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kWhite{255, 255, 255},
    kBlack{0, 0, 0};

// The view is 200 x 150 units over 800 x 600 pixels: 4 pixels a unit, +y up.
TEST(MotionRender, LayerPositionMovesThePictureRightAndUp) {
    ShowFolder show;
    writeLayerShow(show,
                   "@0 pic.zoom = 20\n@0 pic.pos.x = 0 to 50 in @1 using inout.quad\n"
                   "@0 pic.pos.y = 25\n");
    // At 1 s the 160 x 120 pixel picture is centred at (600, 200).
    expectPixels(stillAt(show, "@1"),
                 {{560, 160, kRed},
                  {640, 160, kBlue},
                  {560, 240, kGreen},
                  {640, 240, kWhite},
                  {400, 300, kBlack},
                  {600, 300, kBlack}},
                 "moved");
    // Half-way through the eased ramp it has come 25 units: centred at (500, 200).
    expectPixels(stillAt(show, "@0.5"), {{460, 160, kRed}, {540, 240, kWhite}, {600, 300, kBlack}},
                 "half-way");
}

TEST(MotionRender, TiledLayerRepeatsThePictureAcrossTheQuad) {
    ShowFolder show;
    writeLayerShow(show, "@0 pic.tile.x = 2\n@0 pic.tile.y = 2\n");
    expectPixels(stillAt(show, "@0"),
                 {{100, 75, kRed},
                  {300, 75, kBlue},
                  {500, 75, kRed},
                  {700, 75, kBlue},
                  {100, 225, kGreen},
                  {300, 225, kWhite},
                  {100, 375, kRed},
                  {700, 525, kWhite}},
                 "tiled");
}

// offset.x and offset.y add to the texture coordinates: the picture moves the other way,
// left for a positive offset.x and down for a positive offset.y.
TEST(MotionRender, OffsetsScrollThePictureLeftAndDown) {
    ShowFolder show;
    writeLayerShow(show, "@0 pic.offset.x = 0.25\n@0 pic.offset.y = 0.25\n");
    // The quadrants' edges, at x = 400 and y = 300 unscrolled, are now at x = 200 and
    // y = 450; the texture wraps round to fill the rest.
    expectPixels(stillAt(show, "@0"),
                 {{100, 375, kRed},
                  {300, 375, kBlue},
                  {700, 375, kRed},
                  {300, 525, kWhite},
                  {100, 525, kGreen},
                  {300, 100, kWhite}},
                 "scrolled");
}

// A bar along x from -1 to 4, seen from 10 units up the z axis (52 pixels a unit).
void writeBarShow(const ShowFolder& show, const std::string& lines) {
    TestModel model;
    TestMesh bar = cubeMesh("bar", 1.0f, "");
    for (auto& v : bar.vertices) v = {v[0] * 2.5f + 1.5f, v[1] * 0.25f, v[2] * 0.25f};
    model.meshes.push_back(bar);
    ASSERT_TRUE(writeBytes(show.file("data/bar.3ds"), encode3ds(model)));
    ASSERT_TRUE(
        show.script("Header\nEnd\nResources\nEnd\nObjects\ncam = camera ()\n"
                    "bar = 3ds (data/bar.3ds)\nEnd\nScript\n@0 enable (cam bar)\n"
                    "@0 cam.pos.z = 10\n" +
                    lines + "@2 end\nEnd\n"));
}

bool lit(const RgbPicture& frame, int x, int y) {
    const Rgb c = pixelAt(frame, x, y);
    return c.r + c.g + c.b > 150;
}

// The pivot (3, 0, 0) lies at pixel (556, 300); the bar's point (-0.5, 0, 0) at (374, 300)
// goes, turned a quarter about the pivot, to (3, -3.5, 0) at (556, 482).
TEST(MotionRender, ModelTurnsAboutItsPivotWhichStaysPut) {
    const char* const groups[][2] = {{"pivot.x", "rotate.z"},
                                     {"meshes.0.pivot.x", "meshes.0.rotate.z"}};
    for (const auto& group : groups) {
        ShowFolder show;
        writeBarShow(show, std::string("@0 bar.") + group[0] + " = 3\n@0 bar." + group[1] +
                               " = 0 to 90 in @1\n");
        const RgbPicture before = stillAt(show, "@0");
        const RgbPicture after = stillAt(show, "@1");
        EXPECT_TRUE(lit(before, 556, 300) && lit(after, 556, 300)) << group[0];
        EXPECT_TRUE(lit(before, 374, 300)) << group[0];
        EXPECT_FALSE(lit(after, 374, 300)) << group[0];
        EXPECT_TRUE(lit(after, 556, 482)) << group[0];
        EXPECT_FALSE(lit(before, 556, 482)) << group[0];
    }
    ShowFolder aboutOrigin;  // without a pivot the same turn carries (3, 0, 0) to (0, 3, 0)
    writeBarShow(aboutOrigin, "@0 bar.rotate.z = 0 to 90 in @1\n");
    EXPECT_FALSE(lit(stillAt(aboutOrigin, "@1"), 556, 300));
}

// Every new form at once, on a feedback trail so that each frame depends on all before:
// ranges rendered apart and a still give the whole render's files byte for byte.
TEST(MotionRender, MotionFormsRenderTheSameWhenSplit) {
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/quad.png", quadrants()));
    ASSERT_TRUE(show.script(
        "Header\nbpm = 130\nEnd\n"
        "Resources\nquad = image (data/quad.png -repeat)\ntrail = buffer 256\nEnd\n"
        "Objects\necho = layer (trail)\nspot = layer (quad)\ngrab = layer (trail)\n"
        "view = layer (trail)\nEnd\n"
        "Script\n@0 pipe 1 = buffer 256\n@0 enable (1 echo spot grab)\n@0 enable (view)\n"
        "@0 echo.blending = 1\n@0 echo.alpha = 0.7\n@0 echo.zoom = 104\n"
        "@0 grab.renderToBuffer = 1\n@0 grab.feedback = 0.3\n@0 spot.blending = 2\n"
        "#0.0 spot.zoom = 40 to 10 in #0.1 using out.elastic every #0.1 until #0.4\n"
        "@0 spot.rotate = 0 to 270 in @1 using bezier (0.25 0.1 0.25 1)\n"
        "@0 spot.pos.x = -40 to 40 in @1 using catmull (30 -20 10)\n"
        "@0 spot.pos.y = to 30 in @0.5 using inout.back\n@0.5 spot.pos.y = to -30 in @0.5\n"
        "@0 spot.tile.x = 1 to 3 in @1 using step\n@0 spot.r = \"rand(0,1,0.1)\" every @0.1 times "
        "10\n"
        "@1 end\nEnd\n"));
    const ProcessResult whole = render(show, {"--out", "whole", "--fps", "20"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(render(show, {"--out", "parts", "--fps", "20", "--to", "@0.43"}).status, 0);
    ASSERT_EQ(render(show, {"--out", "parts", "--fps", "20", "--from", "@0.43"}).status, 0);
    const std::set<std::string> frames = folderListing(show.file("whole"));
    ASSERT_EQ(frames.size(), 21u);
    ASSERT_TRUE(folderListing(show.file("parts")) == frames);
    for (const std::string& name : frames) {
        EXPECT_TRUE(fileBytes(show.file("whole/" + name)) == fileBytes(show.file("parts/" + name)))
            << name;
    }
    ASSERT_EQ(render(show, {"--at", "650", "--fps", "20", "--out", "still.png"}).status, 0);
    EXPECT_TRUE(fileBytes(show.file("still.png")) ==
                fileBytes(show.file("whole/frame-000013.png")));
}

}  // namespace
