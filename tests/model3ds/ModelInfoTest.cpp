// Runs the real model-info program on a byte-built model and on a missing file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "model3ds/ChunkIds.h"
#include "tests/model3ds/ModelInfoRun.h"
#include "tests/model3ds/TestModelFile.h"

namespace {

std::string WriteModel(const std::string& name, const std::vector<unsigned char>& bytes) {
    const std::string path = std::string(VESK_BINARY_DIR) + "/" + name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

// Each expected text must appear in the output, in this order.
void ExpectInOrder(const std::string& output, const std::vector<std::string>& expected) {
    std::size_t from = 0;
    for (const std::string& text : expected) {
        const std::size_t at = output.find(text, from);
        ASSERT_NE(at, std::string::npos) << "missing, in order: " << text << "\nin:\n" << output;
        from = at + text.size();
    }
}

}  // namespace

TEST(ModelInfo, PrintsMeshesMaterialsLightsAndCameras) {
    TestMesh wall;
    wall.name = "Wall";
    wall.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
    wall.faces = {{0, 1, 2}, {0, 2, 3}};
    wall.smoothing = {1, 2};
    wall.material = "Brick";
    TestMesh bare = wall;
    bare.name = "Bare";
    bare.material.clear();
    bare.smoothing.clear();
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString("Brick").End();
    w.Begin(ChunkId::kTexture1Map).Begin(ChunkId::kMapFileName).ZString("BRICK.TGA").End();
    w.End().End();
    wall.WriteTo(w);
    bare.WriteTo(w);
    w.Begin(ChunkId::kNamedObject).ZString("Sun").Begin(ChunkId::kLight).Floats({0, 0, 9});
    w.End().End();
    w.Begin(ChunkId::kNamedObject).ZString("Eye").Begin(ChunkId::kCamera);
    w.Floats({0, -5, 0, 0, 0, 0, 0, 48}).End().End();
    w.End().End();
    const std::string path = WriteModel("model-info-fixture.3ds", w.Bytes());

    const ProcessResult run = RunModelInfo(path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    ExpectInOrder(run.out,
                  {
                      "meshes: 2\n",
                      "  meshes.0 \"Wall\": vertices 4 stored, 6 after splitting; faces 2; "
                      "material 0 \"Brick\"\n",
                      "  meshes.1 \"Bare\": vertices 4 stored, 4 after splitting; faces 2; no "
                      "material\n",
                      "materials: 1\n",
                      "  materials.0 \"Brick\": ",
                      "    texture1 \"BRICK.TGA\" strength 0\n",
                      "lights: 1\n",
                      "  light 0 \"Sun\": position (0, 0, 9)",
                      "cameras: 1\n",
                      "  camera 0 \"Eye\": position (0, -5, 0), target (0, 0, 0), fov 50\n",
                  });
}

// Extents count the vertices that triangles use, as drawn (the stray vertex far out is
// never drawn); a mesh without triangles adds nothing. The camera looks along -z at the
// centre from where the front face (8 wide, 3 high, at z = 3) fills the 60-degree view
// with a tenth to spare: its width limits, 4 / (tan 30 x 4/3) x 1.1 = 5.71577 in front
// of that face, 7.71577 from the centre.
TEST(ModelInfo, PrintsTheExtentsOfEachMeshAndOfTheModelWithAFramingCamera) {
    TestMesh left;
    left.name = "Left";
    left.vertices = {{-4, 0, 0}, {-2, 0, 0}, {-2, 2, 0}, {50, 50, 50}};
    left.faces = {{0, 1, 2}};
    TestMesh right;
    right.name = "Right";
    right.vertices = {{2, -1, -1}, {4, -1, -1}, {4, 1, 3}};
    right.faces = {{0, 1, 2}};
    TestMesh points;
    points.name = "Points";
    points.vertices = {{7, 7, 7}};
    const ProcessResult run =
        RunModelInfo(WriteModel("extents.3ds", BuildFile({left, right, points})));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    ExpectInOrder(
        run.out,
        {
            "  meshes.0 \"Left\"",
            "\n    extents: min (-4, 0, 0), max (-2, 2, 0), centre (-3, 1, 0), size (2, 2, 0)\n",
            "  meshes.1 \"Right\"",
            "\n    extents: min (2, -1, -1), max (4, 1, 3), centre (3, 0, 1), size (2, 2, 4)\n",
            "  meshes.2 \"Points\"",
            "\n    extents: none, no triangle is drawn\n"
            "model extents: min (-4, -1, -1), max (4, 2, 3), centre (0, 0.5, 1), size (8, 3, 4)\n"
            "camera framing the whole model at fovy 60: distance 7.71577, pos (0, 0.5, 8.71577), "
            "lookat (0, 0.5, 1)\n"
            "materials: 0\n",
        });

    const ProcessResult empty = RunModelInfo(WriteModel("no-triangles.3ds", BuildFile({points})));
    EXPECT_EQ(empty.status, 0);
    ExpectInOrder(empty.out, {"\nmodel extents: none, no triangle is drawn\nmaterials: 0\n"});
}

// The suggested camera sees 60 degrees high and the show's width over its height wide:
// a box 8 wide, 5 high and 4 deep has its width bind at 4:3 (4 / (tan 30 x 4/3) x 1.1 =
// 5.71577 before its front face), its height at 16:9 (2.5 / tan 30 x 1.1 = 4.76314), and
// 2 more to its centre.
TEST(ModelInfo, TheSuggestedCameraFramesTheModelAtTheShowsAspect) {
    TestMesh box;
    box.name = "Box";
    box.vertices = {{-4, -2.5f, -2}, {4, -2.5f, -2}, {4, 2.5f, 2}};
    box.faces = {{0, 1, 2}};
    const std::string file = WriteModel("aspect.3ds", BuildFile({box}));
    const struct {
        std::vector<std::string> sizeOption;
        const char* framing;
    } cases[] = {
        {{}, "distance 7.71577, pos (0, 0, 7.71577)"},
        {{"--size", "800x600"}, "distance 7.71577, pos (0, 0, 7.71577)"},
        {{"--size", "1280x720"}, "distance 6.76314, pos (0, 0, 6.76314)"},
        {{"--size", "1920x1080"}, "distance 6.76314, pos (0, 0, 6.76314)"},
        {{"--size", "512x512"}, "distance 9.62102, pos (0, 0, 9.62102)"},
        {{"--size", "1080x1920"}, "distance 15.5485, pos (0, 0, 15.5485)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.sizeOption;
        arguments.push_back(file);
        SCOPED_TRACE(arguments.front());
        const ProcessResult run = RunModelInfo(arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        ExpectInOrder(run.out, {std::string("camera framing the whole model at fovy 60: ") +
                                c.framing + ", lookat (0, 0, 0)\n"});
    }
}

TEST(ModelInfo, ASizeThatIsNoSizeIsRefusedInOneLine) {
    for (const char* size : {"1920x", "0x600", "1920", "-1x5", "99999x99999"}) {
        SCOPED_TRACE(size);
        const ProcessResult run = RunModelInfo({"--size", size, "model.3ds"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, std::string("model-info: --size '") + size +
                               "': a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 "
                               "joined by x, such as 1280x720\n");
    }
}

TEST(ModelInfo, HelpPrintsTheUsageAndSucceeds) {
    for (const char* flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        const ProcessResult run = RunModelInfo(flag);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("Usage: model-info [--size WxH] FILE.3ds\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("extents"), std::string::npos);
    }
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{}, std::vector<std::string>{"a.3ds", "b.3ds"},
          std::vector<std::string>{"--size", "1280x720"},
          std::vector<std::string>{"--size", "1280x720", "a.3ds", "b.3ds"}}) {
        const ProcessResult run = RunModelInfo(wrong);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("Usage: model-info [--size WxH] FILE.3ds\n", 0), 0u) << run.err;
    }
}

// An option is never looked for as a file, and an empty name is named as the fault: one
// line each, and the usage status.
TEST(ModelInfo, OptionsAndEmptyNamesAreNotFileNames) {
    const struct {
        std::vector<std::string> arguments;
        const char* line;
    } cases[] = {
        {{"--bogus"},
         "model-info: unknown option '--bogus' (see model-info --help; a file whose name begins "
         "with - is given as ./--bogus)\n"},
        {{"-x"},
         "model-info: unknown option '-x' (see model-info --help; a file whose name begins with "
         "- is given as ./-x)\n"},
        {{"--size", "1280x720", "-x"},
         "model-info: unknown option '-x' (see model-info --help; a file whose name begins with "
         "- is given as ./-x)\n"},
        {{""}, "model-info: the file name is empty\n"},
        {{"--size", "1280x720", ""}, "model-info: the file name is empty\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const ProcessResult run = RunModelInfo(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.line);
    }
}

TEST(ModelInfo, MissingFileIsReportedWithExitStatusOne) {
    const ProcessResult run = RunModelInfo("no-such-model.3ds");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "Importer3DS::LoadFile - cannot open file\nno-such-model.3ds could not be opened\n");
}

// The centres of the model, (0, 0.5, 1.125), and of its meshes, as lines to paste for an
// object named after the file; the empty mesh gets none.
TEST(ModelInfo, PrintsPivotLinesForTheModelAndEachMesh) {
    TestMesh left;
    left.vertices = {{-4, 0, 0}, {-2, 0, 0}, {-2, 2, 0}};
    left.faces = {{0, 1, 2}};
    TestMesh right;  // its centre's y is rounding noise, which must not print as 1e-08
    right.vertices = {{2, -1.00000001f, -1}, {4, -1, -1}, {4, 1.0000002f, 3.25f}};
    right.faces = {{0, 1, 2}};
    TestMesh points;
    points.vertices = {{7, 7, 7}};
    const ProcessResult run =
        RunModelInfo(WriteModel("pivots.3ds", BuildFile({left, points, right})));
    EXPECT_EQ(run.status, 0);
    ExpectInOrder(run.out, {"pivot lines for an object named pivots, to turn the model about "
                            "its centre:\n"
                            "  #0.0 pivots.pivot.x = 0\n  #0.0 pivots.pivot.y = 0.5\n"
                            "  #0.0 pivots.pivot.z = 1.125\n"
                            "or, with the model's pivot left at 0, each mesh about its own "
                            "centre:\n"
                            "  #0.0 pivots.meshes.0.pivot.x = -3\n"
                            "  #0.0 pivots.meshes.0.pivot.y = 1\n"
                            "  #0.0 pivots.meshes.0.pivot.z = 0\n"
                            "  #0.0 pivots.meshes.2.pivot.x = 3\n"
                            "  #0.0 pivots.meshes.2.pivot.y = 0\n"
                            "  #0.0 pivots.meshes.2.pivot.z = 1.125\n"});
}

// A model standing on the plane z = 0 (or y = 0) and reaching below 0 along the other
// axis tells which way is up; one that reaches below 0 along both does not.
TEST(ModelInfo, SaysWhichWayIsUpWhenTheModelStandsOnAPlane) {
    const struct {
        const char* name;
        std::vector<std::vector<float>> vertices;
        const char* line;
    } cases[] = {
        {"z-up",
         {{-1, -1, 0}, {1, 1, 0}, {0, 0, 3}},
         "up: +z (the model stands on z = 0, as in most 3DS files); the camera has +y up: "
         "rotate.x = -90 stands the model up\n"},
        {"y-up",
         {{-1, 0, -1}, {1, 0, 1}, {0, 3, 0}},
         "up: +y (the model stands on y = 0), as the camera's\n"},
        {"unclear",
         {{-1, -1, -1}, {1, 1, 1}, {0, 3, 0}},
         "up: not plain from the model (most 3DS files are z-up: try rotate.x = -90)\n"},
    };
    for (const auto& c : cases) {
        TestMesh mesh;
        mesh.vertices = c.vertices;
        mesh.faces = {{0, 1, 2}};
        const ProcessResult run =
            RunModelInfo(WriteModel(std::string(c.name) + ".3ds", BuildFile({mesh})));
        EXPECT_EQ(run.status, 0) << c.name;
        ExpectInOrder(run.out, {"cameras: 0\n", c.line, "pivot lines"});
    }
}
