// The frames before a still or a range are drawn only for what they leave to later
// frames; the stills and ranges must still be the whole render's frames byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/objects/MeshObjectModels.h"

namespace {

ProcessResult render(const ShowFolder& show, const std::vector<std::string>& args) {
    return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
}

std::string frameName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return name;
}

// Everything an earlier frame hands on to a later one, each changing with time:
// - a feedback trail in pipe 1 (a buffer pipe from 0.3 s, the display from 0.6 s to
//   0.7 s) that a display layer shows;
// - noise in the trail's pipe and in the display pipe (the grain, off from 0.4 s to
//   0.5 s), after "rand" values drawn from the same generator while the script is read;
// - a camera in the display pipe whose projection, widening with time, is the one the
//   model in the trail's pipe is drawn with in the next frame (pipe 1 has no camera).
void writeShow(const ShowFolder& show) {
    Picture spot = solidPicture(16, 16, 40, 40, 40);
    for (int y = 0; y < 16; ++y) spot.set(y, y, 255, 220, 60);
    ASSERT_TRUE(show.picture("data/spot.png", spot));
    TestModel model;
    model.meshes.push_back(cubeMesh("box", 1.0f, ""));
    ASSERT_TRUE(writeBytes(show.file("data/box.3ds"), encode3ds(model)));
    ASSERT_TRUE(show.script(
        "Header\nEnd\n"
        "Resources\nspot = image (data/spot.png -repeat)\ntrail = buffer 256\nEnd\n"
        "Objects\ncam = camera ()\necho = layer (trail)\nbox = 3ds (data/box.3ds)\n"
        "spot = layer (spot)\ngrab = layer (trail)\nview = layer (trail)\n"
        "grain = layer (spot)\nEnd\n"
        "Script\n@0 pipe 1 = buffer 256\n@0 enable (cam view grain)\n"
        "@0.3 enable (1 echo box spot grab)\n@0.6 pipe 1 = display\n@0.7 pipe 1 = buffer 256\n"
        "@0.4 disable (grain)\n@0.5 enable (grain)\n"
        "@0 cam.fovy = 30 to 100 in @1\n"
        "@0 box.pos.z = -6\n@0 box.rotate.y = 0 to 300 in @1\n@0 box.rotate.x = 20\n"
        "@0 echo.blending = 1\n@0 echo.alpha = 0.7\n@0 echo.zoom = 104\n@0 echo.rotate = 3\n"
        "@0 spot.blending = 2\n@0 spot.zoom = 25\n@0 spot.noise = 1\n"
        "@0 spot.r = \"rand(0.3,1)\" every @0.1 times 10\n"
        "@0 spot.rotate = 0 to 360 in @1\n"
        "@0 grab.renderToBuffer = 1\n@0 grab.feedback = 0.3\n"
        "@0 grain.blending = 2\n@0 grain.alpha = 0.3\n@0 grain.noise = 1\n@0 grain.zoom = 30\n"
        "@1 end\nEnd\n"));
}

size_t differingBytes(const std::string& a, const std::string& b) {
    RgbPicture first, second;
    if (!readRgbPng(a, first) || !readRgbPng(b, second)) return 0;
    size_t differing = 0;
    for (size_t i = 0; i < first.rgb.size() && i < second.rgb.size(); ++i) {
        differing += first.rgb[i] != second.rgb[i];
    }
    return differing;
}

struct StillCase {
    const char* at;
    int frame;  // of the whole render at 20 frames per second
    std::vector<std::string> extra;
};

// Before the trail starts, while it grows, while its pipe draws on the display, after it
// came back, and at the end; once with every earlier frame drawn whole.
TEST(RenderCatchUp, StillsAreTheWholeRendersFramesByteForByte) {
    ShowFolder show;
    writeShow(show);
    const ProcessResult whole = render(show, {"--out", "whole", "--fps", "20"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(folderListing(show.file("whole")).size(), 21u);
    const StillCase cases[] = {{"@0.25", 5, {}},  {"@0.45", 9, {}},
                               {"@0.65", 13, {}}, {"@0.85", 17, {}},
                               {"1000", 20, {}},  {"@0.85", 17, {"--full-catch-up"}}};
    for (const StillCase& c : cases) {
        SCOPED_TRACE(std::string(c.at) + (c.extra.empty() ? "" : " " + c.extra[0]));
        std::vector<std::string> args = {"--at", c.at, "--fps", "20", "--out", "still.png"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const ProcessResult still = render(show, args);
        ASSERT_EQ(still.status, 0) << still.err;
        const std::string inWhole = show.file("whole/" + frameName(c.frame));
        EXPECT_TRUE(fileBytes(show.file("still.png")) == fileBytes(inWhole))
            << differingBytes(show.file("still.png"), inWhole) << " bytes differ";
    }
    // What the frames before hand on shows: drawn alone, the last frame is another picture.
    ASSERT_EQ(render(show, {"--at", "1000", "--quick", "--out", "alone.png"}).status, 0);
    EXPECT_GT(differingBytes(show.file("alone.png"), show.file("whole/" + frameName(20))), 1000u);
}

// A range starting late is the whole render's frames too, its first frame included.
TEST(RenderCatchUp, ALateRangeIsTheWholeRendersFrames) {
    ShowFolder show;
    writeShow(show);
    ASSERT_EQ(render(show, {"--out", "whole", "--fps", "20"}).status, 0);
    const ProcessResult late = render(show, {"--out", "late", "--fps", "20", "--from", "@0.8"});
    ASSERT_EQ(late.status, 0) << late.err;
    const std::set<std::string> frames = folderListing(show.file("late"));
    ASSERT_EQ(frames.size(), 5u);
    for (const std::string& name : frames) {
        EXPECT_TRUE(fileBytes(show.file("late/" + name)) == fileBytes(show.file("whole/" + name)))
            << name;
    }
}

}  // namespace
