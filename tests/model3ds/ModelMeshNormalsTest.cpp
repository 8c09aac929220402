// Finishing steps: smoothing-group splits, vertex normals and tangent space.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/model3ds/TestModelFile.h"
#include "tests/model3ds/MessageLog.h"

namespace {

// Two triangles sharing the edge 0-2, folded along it: the first lies in z = 0 facing +z,
// the second rises so that its normal differs.
TestMesh Fold(std::uint32_t firstGroup, std::uint32_t secondGroup) {
    TestMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
    mesh.faces = {{0, 1, 2}, {0, 2, 3}};
    mesh.smoothing = {firstGroup, secondGroup};
    return mesh;
}

void ExpectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-6f);
    EXPECT_NEAR(v.y, y, 1e-6f);
    EXPECT_NEAR(v.z, z, 1e-6f);
}

void ExpectSame(const Vector3& a, const Vector3& b) {
    ExpectVector(a, b.x, b.y, b.z);
}

ModelMesh Finished(const TestMesh& mesh) {
    LoadedModel m(BuildFile({mesh}));
    EXPECT_TRUE(m.loaded);
    return m.model.MeshAt(0);
}

}  // namespace

TEST(ModelMeshNormals, FaceNormalsFollowCounterClockwiseCorners) {
    const ModelMesh mesh = Finished(Fold(1, 1));
    ExpectVector(mesh.FaceAt(0).normal, 0, 0, 1);
    // (B - A) x (C - A) = (1, 1, 0) x (0, 1, 1) = (1, -1, 1).
    const float s = 1.0f / std::sqrt(3.0f);
    ExpectVector(mesh.FaceAt(1).normal, s, -s, s);
}

TEST(ModelMeshNormals, EqualGroupsShareVerticesAndAverageNormals) {
    // Equal values are smoothed together, whatever the value (0 and no chunk included).
    for (std::uint32_t group : {1u, 0u, 6u}) {
        SCOPED_TRACE(group);
        const ModelMesh mesh = Finished(Fold(group, group));
        ASSERT_EQ(mesh.VertexCount(), 4);
        const Vector3 shared = Normalize(mesh.FaceAt(0).normal + mesh.FaceAt(1).normal);
        ExpectSame(mesh.NormalAt(0), shared);
        ExpectSame(mesh.NormalAt(2), shared);
        ExpectSame(mesh.NormalAt(1), mesh.FaceAt(0).normal);
        ExpectSame(mesh.NormalAt(3), mesh.FaceAt(1).normal);
    }
    TestMesh noChunk = Fold(1, 1);
    noChunk.smoothing.clear();
    EXPECT_EQ(Finished(noChunk).VertexCount(), 4);
}

TEST(ModelMeshNormals, DifferentGroupsSplitSharedVertices) {
    // 1 and 3 share a bit but are different groups.
    for (std::uint32_t second : {2u, 3u}) {
        SCOPED_TRACE(second);
        const ModelMesh mesh = Finished(Fold(1, second));
        ASSERT_EQ(mesh.VertexCount(), 6);
        EXPECT_EQ(mesh.StoredVertexCount(), 4);
        // Copies of vertex 0 and then vertex 2, used by the second face.
        const ModelTriangle& t = mesh.TriangleAt(1);
        EXPECT_EQ(t.a, 4);
        EXPECT_EQ(t.b, 5);
        EXPECT_EQ(t.c, 3);
        EXPECT_EQ(mesh.TriangleAt(0).a, 0);
        EXPECT_EQ(mesh.TriangleAt(0).c, 2);
        EXPECT_EQ(mesh.VertexAt(5).x, mesh.VertexAt(2).x);
        EXPECT_EQ(mesh.VertexAt(5).y, mesh.VertexAt(2).y);
        for (int f = 0; f < 2; ++f) {
            const ModelTriangle& tri = mesh.TriangleAt(f);
            for (int corner : {tri.a, tri.b, tri.c}) {
                ExpectSame(mesh.NormalAt(corner), mesh.FaceAt(f).normal);
            }
        }
    }
}

TEST(ModelMeshNormals, CopiesAreAppendedInOrderOfTheVertexTheyCopy) {
    // A fan around vertex 0 with three groups, and vertex 1 shared by groups 1 and 2.
    TestMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    mesh.faces = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}};
    mesh.smoothing = {1, 4, 1, 2};
    const ModelMesh out = Finished(mesh);
    // Vertex 0: groups 1, 4, 2 -> copies 5 (group 4) and 6 (group 2). Vertex 1: groups 1, 2
    // -> copy 7. Vertex 2: groups 1, 4 -> copy 8. Vertex 3: 4, 1 -> 9. Vertex 4: 1, 2 -> 10.
    ASSERT_EQ(out.VertexCount(), 11);
    const int expected[4][3] = {{0, 1, 2}, {5, 8, 3}, {0, 9, 4}, {6, 10, 7}};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(out.TriangleAt(f).a, expected[f][0]) << f;
        EXPECT_EQ(out.TriangleAt(f).b, expected[f][1]) << f;
        EXPECT_EQ(out.TriangleAt(f).c, expected[f][2]) << f;
    }
    // Many groups at one vertex take the sorting path; the numbering must not change.
    TestMesh fan;
    fan.vertices.push_back({0, 0, 0});
    for (int i = 0; i < 20; ++i) {
        const float a = 0.3f * i;
        fan.vertices.push_back({std::cos(a), std::sin(a), 0});
        fan.faces.push_back(
            {0, static_cast<std::uint16_t>(1 + i), static_cast<std::uint16_t>(1 + (i + 1) % 20)});
        fan.smoothing.push_back(i % 2 == 0 ? 100u - i : 7u);
    }
    const ModelMesh split = Finished(fan);
    EXPECT_EQ(split.TriangleAt(0).a, 0);
    EXPECT_EQ(split.TriangleAt(1).a, 21);  // group 7 opened second
    EXPECT_EQ(split.TriangleAt(2).a, 22);  // value 98 third
    EXPECT_EQ(split.TriangleAt(3).a, 21);
    EXPECT_EQ(split.TriangleAt(19).a, 21);
    EXPECT_EQ(split.TriangleAt(18).a, 30);  // 10 even-index values + group 7 = 11 groups
}

TEST(ModelMeshNormals, UnusedVerticesAndEmptyFaceListsGiveZeroVectors) {
    TestMesh mesh = Fold(1, 1);
    mesh.vertices.push_back({5, 5, 5});
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
    const ModelMesh out = Finished(mesh);
    ExpectVector(out.NormalAt(4), 0, 0, 0);
    ExpectVector(out.TangentAt(4), 0, 0, 0);
    ExpectVector(out.BinormalAt(4), 0, 0, 0);

    mesh.faces.clear();
    mesh.smoothing.clear();
    const ModelMesh bare = Finished(mesh);
    EXPECT_EQ(bare.TriangleCount(), 0);
    for (int v = 0; v < bare.VertexCount(); ++v) ExpectVector(bare.NormalAt(v), 0, 0, 0);
}

TEST(ModelMeshNormals, SplitsStopAtTheLargestVertexIndex) {
    // 65535 vertices as stored; vertex 0 meets three groups, so it needs two copies but
    // only index 65535 is left: the third group's face stays on vertex 0.
    ModelMesh mesh;
    mesh.ResizeVertices(65535);
    for (int i = 1; i < 7; ++i) mesh.SetVertex(i, {static_cast<float>(i), 1.0f * (i % 2), 0, 1});
    mesh.ResizeFaces(3);
    const std::uint32_t groups[3] = {1, 2, 4};
    for (int f = 0; f < 3; ++f) {
        ModelFace face;
        face.a = 0;
        face.b = static_cast<std::uint16_t>(1 + 2 * f);
        face.c = static_cast<std::uint16_t>(2 + 2 * f);
        face.smoothingGroup = groups[f];
        mesh.SetFace(f, face);
    }
    mesh.BuildNormals();
    mesh.BuildTangentSpace();
    ASSERT_EQ(mesh.VertexCount(), ModelMesh::kMaxVertices);
    EXPECT_EQ(mesh.TriangleAt(0).a, 0);
    EXPECT_EQ(mesh.TriangleAt(1).a, 65535);
    EXPECT_EQ(mesh.TriangleAt(2).a, 0);  // not the wrapped-around index of vertex 65536
    ExpectSame(mesh.NormalAt(65535), mesh.FaceAt(1).normal);
}

TEST(ModelMeshTangents, TangentsFollowTheMappingDirections) {
    TestMesh mesh;
    mesh.vertices = {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}};
    mesh.faces = {{0, 1, 2}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
    const ModelMesh out = Finished(mesh);
    ExpectVector(out.FaceAt(0).tangent, 2, 0, 0);
    ExpectVector(out.FaceAt(0).binormal, 0, 2, 0);
    for (int v = 0; v < 3; ++v) {
        ExpectVector(out.NormalAt(v), 0, 0, 1);
        ExpectVector(out.TangentAt(v), 1, 0, 0);
        ExpectVector(out.BinormalAt(v), 0, -1, 0);  // tangent x normal
    }
    // Mapping turned by 90 degrees: u now runs along +y.
    mesh.uvs = {{0, 0}, {0, -1}, {1, 0}};
    const ModelMesh turned = Finished(mesh);
    ExpectVector(turned.TangentAt(0), 0, 1, 0);
    ExpectVector(turned.FaceAt(0).binormal, -2, 0, 0);
}

TEST(ModelMeshTangents, MappingWithoutAreaGivesFiniteZeroTangents) {
    struct Case {
        const char* name;
        std::vector<std::vector<float>> uvs;
    };
    const std::vector<Case> cases = {
        {"no mapping chunk", {}},
        {"all corners at one point", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}}},
        {"corners on a line", {{0, 0}, {1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMesh mesh;
        mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.faces = {{0, 1, 2}};
        mesh.uvs = c.uvs;
        const ModelMesh out = Finished(mesh);
        ExpectVector(out.FaceAt(0).tangent, 0, 0, 0);
        ExpectVector(out.FaceAt(0).binormal, 0, 0, 0);
        for (int v = 0; v < 3; ++v) {
            ExpectVector(out.TangentAt(v), 0, 0, 0);
            ExpectVector(out.BinormalAt(v), 0, 0, 0);
            ExpectVector(out.NormalAt(v), 0, 0, 1);
        }
    }
    // A face without area beside a good one does not spoil the shared vertex.
    TestMesh mixed;
    mixed.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    mixed.faces = {{0, 1, 2}, {0, 2, 3}};
    mixed.uvs = {{0, 0}, {1, 0}, {0, 1}, {0, 1}};
    const ModelMesh out = Finished(mixed);
    ExpectVector(out.TangentAt(0), 1, 0, 0);
    EXPECT_TRUE(IsFinite(out.TangentAt(3)));
}
