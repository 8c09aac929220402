// The example shows under examples/: each is read by vesk-preview --check without a
// warning and with the summary line stated here, and vesk-render draws it at two chosen
// times with the pixels stated here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/support/GlWindow.h"

namespace {

struct Probe {
    int x, y;  // from the top-left corner of the 800 x 600 frame
    Rgb colour;
};

struct Moment {
    const char* time;
    std::vector<Probe> probes;
};

struct Example {
    const char* folder;
    int tolerance;  // lit models get more room than flat colours
    Moment first, second;
    const char* summary;  // --check's line on stdout
    // Shows with shaders are checked on the display, where --check compiles them; the
    // others without one, which --check does not need.
    bool onDisplay = false;
};

const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};

const Example kExamples[] = {
    {"layer", 3,
     {"@0", {{20, 20, kBlack}, {100, 500, kBlack}, {400, 300, {67, 178, 223}}}},
     {"@2", {{20, 20, {94, 251, 255}}, {100, 500, {47, 126, 158}}, {400, 300, {67, 178, 223}}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 1 picture, 1 object, 4 events"},
    {"blending", 3,
     {"@0", {{400, 300, {255, 255, 76}}, {200, 300, {255, 26, 76}}, {600, 300, {26, 255, 76}},
             {400, 480, {26, 26, 76}}}},
     {"@1", {{400, 300, {255, 255, 76}}, {400, 480, {141, 141, 166}}, {20, 20, {26, 26, 76}}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 1 picture, 4 objects, 22 events"},
    {"trails", 3,
     {"@1", {{400, 300, {255, 168, 56}}, {360, 300, {224, 147, 49}}, {320, 300, {127, 82, 28}},
             {440, 300, kBlack}}},
     {"@2", {{720, 300, {255, 168, 56}}, {680, 300, {95, 62, 20}}, {400, 300, {7, 7, 7}}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 1 picture, 4 objects, 14 events"},
    {"model", 8,
     {"@0", {{400, 300, {136, 94, 171}}, {400, 250, {149, 82, 142}}, {20, 20, kBlack}}},
     {"@2", {{400, 300, {52, 73, 120}}, {400, 250, {39, 66, 104}}, {700, 500, kBlack}}},
     "show: 0.000 s (#0.0) to 4.000 s (#1.0), no soundtrack, 2 pictures, 2 objects, 8 events"},
    {"sub-script", 3,
     {"@0.5", {{400, 300, kWhite}}},
     {"@0.75", {{400, 300, {127, 127, 229}}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 1 picture, 2 objects, 10 events"},
    // Half-way the linear dot is in the middle, in.quart's far behind, out.bounce's ahead
    // and the catmull dot on its second value; at the end all are at the right.
    {"curves", 3,
     {"@1", {{400, 36, kWhite}, {120, 180, kWhite}, {400, 180, kBlack}, {570, 468, kWhite},
             {240, 564, kWhite}}},
     {"@2", {{720, 36, kWhite}, {720, 564, kWhite}, {400, 36, kBlack}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 1 picture, 12 objects, 49 events"},
    {"repeats", 3,
     {"#0.0", {{400, 300, kWhite}, {520, 300, kWhite}, {20, 20, {26, 26, 51}}}},
     {"#0.0.75", {{400, 300, {255, 226, 255}}, {520, 300, {26, 26, 51}}}},
     "show: 0.000 s (#0.0) to 8.000 s (#4.0), no soundtrack, 1 picture, 2 objects, 30 events"},
    // Turned half-way about its centre the crystal still covers it; its top has gone.
    {"pivot", 8,
     {"@0", {{400, 300, {136, 94, 171}}, {400, 200, {96, 63, 97}}, {20, 20, kBlack}}},
     {"@1", {{400, 300, {136, 94, 170}}, {400, 200, kBlack}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 2 pictures, 2 objects, 9 events"},
    {"motion", 8,
     {"@0.5", {{400, 300, {103, 62, 87}}, {300, 150, kBlack}, {300, 20, {11, 29, 36}}}},
     {"@4", {{400, 300, {102, 50, 71}}, {560, 120, {35, 92, 116}}, {300, 150, {20, 55, 68}}}},
     "show: 0.000 s (#0.0) to 18.000 s (#9.0), no soundtrack, 3 pictures, 3 objects, 43 events"},
    // Just after a kick the box is large and the background bright; between two kicks
    // the box has shrunk off (200, 150), the background dimmed and the treble band lit.
    {"music", 3,
     {"@1.04", {{400, 300, {255, 153, 51}}, {200, 150, {255, 153, 51}}, {100, 100, {30, 30, 76}},
                {50, 300, {86, 86, 120}}}},
     {"@1.4", {{200, 150, {22, 22, 54}}, {100, 100, {22, 22, 54}}, {50, 300, {110, 110, 130}}}},
     "show: 0.000 s (#0.0) to 8.000 s (#4.0), soundtrack 8.0 s, 1 picture, 4 objects, 17 events"},
    // The title's letters close up, the typed line grows, the scroller moves left.
    {"text", 3,
     {"@1", {{38, 160, {102, 204, 255}}, {88, 160, kBlack}, {185, 300, kWhite}, {608, 300, kBlack},
             {212, 475, {255, 255, 76}}, {11, 475, kBlack}}},
     {"@3", {{38, 160, kBlack}, {88, 160, {102, 204, 255}}, {608, 300, kWhite},
             {11, 475, {255, 255, 76}}, {700, 475, kBlack}}},
     "show: 0.000 s (#0.0) to 4.000 s (#1.0), no soundtrack, 0 pictures, 3 objects, 19 events"},
    // The post effects: each reads a buffer the scene was drawn into. Unset, a blur
    // leaves the letters as they are; spread, it carries them past their edges.
    {"post/blur", 3,
     {"@0", {{88, 260, {153, 212, 236}}, {104, 260, {49, 110, 135}}, {72, 260, {34, 89, 112}},
             {20, 20, kBlack}}},
     {"@2", {{88, 260, {140, 199, 223}}, {104, 260, {79, 131, 152}}, {72, 260, {75, 124, 144}},
             {20, 20, kBlack}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 1 picture, 5 objects, 15 events",
     true},
    // The sun's middle and rays whiten and their surroundings brighten; the dark sky
    // stays as it is.
    {"post/bloom", 3,
     {"@0", {{400, 300, {241, 147, 110}}, {400, 250, {107, 71, 79}}, {330, 300, {117, 70, 90}},
             {100, 100, {21, 14, 62}}}},
     {"@2", {{400, 300, {255, 255, 246}}, {400, 250, {244, 156, 138}}, {330, 300, {255, 167, 164}},
             {100, 100, {21, 14, 62}}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 3 pictures, 7 objects, 19 events",
     true},
    // At @2 the grade is whole: (84, 23, 105) becomes, through gain (1.3, 1, 0.8), lift
    // (0, 0, 0.15), gamma (1.2, 1, 1) and saturation 1.4, (156, 12, 123).
    {"post/grade", 3,
     {"@0", {{100, 500, {84, 23, 105}}, {200, 150, {55, 19, 88}}, {700, 100, {13, 25, 111}}}},
     {"@2", {{100, 500, {156, 12, 123}}, {200, 150, {108, 11, 111}}, {700, 100, {25, 23, 136}}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 2 pictures, 4 objects, 14 events",
     true},
    // The white squares' outer sides fringe red and their inner sides blue; their
    // middles stay white.
    {"post/aberration", 3,
     {"@0", {{100, 100, kWhite}, {56, 100, kBlack}, {142, 100, kBlack}, {744, 500, kBlack}}},
     {"@2", {{100, 100, kWhite}, {56, 100, {255, 0, 0}}, {142, 100, {0, 0, 255}},
             {744, 500, {255, 0, 0}}, {656, 500, {0, 0, 255}}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 2 pictures, 5 objects, 17 events",
     true},
    // Without grain (@1) the vignette alone: grey 0.6 (153) in the middle, times 1 - 0.8
    // x smoothstep(0.33, 1, d) towards the edges, d being 1 in a corner (31) and 0.71 in
    // the middle of the top edge (81). With grain, the same places moved by up to 15 steps either way.
    {"post/vignette", 3,
     {"@1", {{400, 300, {153, 153, 153}}, {0, 0, {31, 31, 31}}, {400, 0, {81, 81, 81}},
             {799, 599, {31, 31, 31}}}},
     {"@2", {{400, 300, {165, 165, 165}}, {0, 0, {25, 25, 25}}, {400, 0, {76, 76, 76}},
             {200, 150, {133, 133, 133}}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 1 picture, 3 objects, 9 events",
     true},
    // The dot, and behind it its trail, turned and faded further the older it is.
    {"post/feedback", 3,
     {"@1", {{400, 300, {94, 109, 39}}, {300, 300, kBlack}, {20, 20, kBlack}}},
     {"@2", {{280, 310, {119, 255, 187}}, {350, 330, {76, 136, 87}}, {450, 150, {46, 70, 38}},
             {20, 20, kBlack}}},
     "show: 0.000 s (#0.0) to 3.000 s (#0.3), no soundtrack, 1 picture, 4 objects, 17 events",
     true},
};

using Variables = std::vector<std::pair<std::string, const char*>>;

std::string folderOf(const Example& example) {
    return std::string(VESK_SOURCE_DIR) + "/examples/" + example.folder;
}

Rgb pixelAt(const RgbPicture& picture, int x, int y) {
    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

class ExampleShow : public testing::TestWithParam<Example> {};

TEST_P(ExampleShow, ChecksWithoutWarningAndDrawsWhatItShows) {
    const Example& example = GetParam();
    const ProcessResult checked =
        runProgram(VESK_PREVIEW, {"--check"}, folderOf(example),
                   example.onDisplay ? Variables{} : Variables{{"DISPLAY", nullptr}});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.err.find("warning"), std::string::npos) << checked.err;
    EXPECT_EQ(checked.out, std::string(example.summary) + "\n");
    TempDir out;
    for (const Moment& moment : {example.first, example.second}) {
        const std::string frame = out.file("frame.png");
        const ProcessResult run = runProgram(VESK_RENDER, {"--at", moment.time, "--out", frame},
                                             folderOf(example), {{"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_EQ(run.status, 0) << moment.time << ": " << run.err;
        RgbPicture picture;
        ASSERT_TRUE(readRgbPng(frame, picture));
        ASSERT_EQ(picture.width, 800);
        for (const Probe& p : moment.probes) {
            const Rgb actual = pixelAt(picture, p.x, p.y);
            EXPECT_TRUE(near(actual, p.colour, example.tolerance))
                << moment.time << " at " << p.x << "," << p.y << describe(actual);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleShow, testing::ValuesIn(kExamples),
                         [](const testing::TestParamInfo<Example>& info) {
                             std::string name = info.param.folder;
                             for (char& c : name) c = c == '-' || c == '/' ? '_' : c;
                             return name;
                         });

}  // namespace
