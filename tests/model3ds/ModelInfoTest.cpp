// Runs the real model-info program on a byte-built model and on a missing file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "model3ds/ChunkIds.h"
#include "tests/model3ds/TestModelFile.h"

namespace {

struct ProgramRun {
    std::string output;  // standard output and error, interleaved
    int status = -1;
};

ProgramRun RunModelInfo(const std::string& argument) {
    ProgramRun run;
    const std::string command = std::string(MODEL_INFO_PATH) + " '" + argument + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) run.output += chunk;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
    const std::string path = std::string(VESK_BINARY_DIR) + "/model-info-fixture.3ds";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(w.Bytes().data()), static_cast<long>(w.Size()));

    const ProgramRun run = RunModelInfo(path);
    EXPECT_EQ(run.status, 0);
    const char* const expected[] = {
        "meshes: 2\n",
        "  meshes.0 \"Wall\": vertices 4 stored, 6 after splitting; faces 2; material 0 "
        "\"Brick\"\n",
        "  meshes.1 \"Bare\": vertices 4 stored, 4 after splitting; faces 2; no material\n",
        "materials: 1\n",
        "  materials.0 \"Brick\": ",
        "    texture1 \"BRICK.TGA\" strength 0\n",
        "lights: 1\n",
        "  light 0 \"Sun\": position (0, 0, 9)",
        "cameras: 1\n",
        "  camera 0 \"Eye\": position (0, -5, 0), target (0, 0, 0), fov 50\n",
    };
    std::size_t from = 0;
    for (const char* line : expected) {
        const std::size_t at = run.output.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing, in order: " << line << "\nin:\n"
                                         << run.output;
        from = at;
    }
}

TEST(ModelInfo, MissingFileIsReportedWithExitStatusOne) {
    const ProgramRun run = RunModelInfo("no-such-model.3ds");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "Importer3DS::LoadFile - cannot open file\nno-such-model.3ds could not be opened\n");
}
