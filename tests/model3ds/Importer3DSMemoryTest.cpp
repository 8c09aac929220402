// Loading when memory runs out: whichever allocation of a load fails, the load is refused
// with its message and nothing escapes, and the next load works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model3ds/ChunkIds.h"
#include "tests/model3ds/MessageLog.h"
#include "tests/model3ds/TestModelFile.h"
#include "tests/support/AllocationCounter.h"

namespace {

// Something of every kind the loader keeps: materials, meshes split by smoothing groups,
// a light and a camera.
std::vector<unsigned char> RichModel() {
    TestMesh wall;
    wall.name = "Wall";
    wall.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
    wall.faces = {{0, 1, 2}, {0, 2, 3}};
    wall.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    wall.smoothing = {1, 2};
    wall.material = "Brick";
    TestMesh roof = wall;
    roof.name = "Roof";
    roof.material = "Tile";
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    for (const char* name : {"Brick", "Tile"}) {
        w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString(name).End();
        w.Begin(ChunkId::kTexture1Map).Begin(ChunkId::kMapFileName).ZString("A.TGA").End();
        w.End().End();
    }
    wall.WriteTo(w);
    roof.WriteTo(w);
    w.Begin(ChunkId::kNamedObject).ZString("Sun").Begin(ChunkId::kLight).Floats({0, 0, 9});
    w.End().End();
    w.Begin(ChunkId::kNamedObject).ZString("Eye").Begin(ChunkId::kCamera);
    w.Floats({0, -5, 0, 0, 0, 0, 0, 48}).End().End();
    w.End().End();
    return w.Bytes();
}

}  // namespace

TEST(Importer3DSMemory, AFailedAllocationRefusesTheLoadAndNothingEscapes) {
    const std::vector<unsigned char> bytes = RichModel();
    long failures = 0;
    for (long n = 1;; ++n) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
        Importer3DS model;
        MessageLog log;
        model.SetErrorSink(&log);
        failAllocation(n);
        const bool loaded = model.LoadMemory(bytes.data(), bytes.size());
        if (!allocationFailed()) {
            // The load made fewer than n allocations: it went through whole.
            EXPECT_TRUE(loaded);
            EXPECT_EQ(model.MeshCount(), 2);
            EXPECT_EQ(model.MeshAt(1).VertexCount(), 6);
            EXPECT_EQ(model.CameraCount(), 1);
            break;
        }
        ++failures;
        EXPECT_FALSE(loaded);
        EXPECT_EQ(log.lines, std::vector<std::string>{
                                 "Importer3DS::LoadFile - not enough memory (malloc failed)"});
        EXPECT_EQ(model.MeshCount() + model.MaterialCount() + model.LightCount(), 0);
        EXPECT_EQ(model.CameraCount(), 0);
        // The same importer loads again once memory is there.
        ASSERT_TRUE(model.LoadMemory(bytes.data(), bytes.size()));
        EXPECT_EQ(model.MeshCount(), 2);
        EXPECT_EQ(model.CameraCount(), 1);
    }
    EXPECT_GT(failures, 20);
}
