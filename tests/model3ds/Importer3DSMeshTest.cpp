// Mesh chunks: vertices, faces, mapping, local axes and material groups as read.
#include <gtest/gtest.h>

#include "model3ds/ChunkIds.h"
#include "tests/model3ds/TestModelFile.h"
#include "tests/model3ds/MessageLog.h"

namespace {

// A unit square cut along the diagonal from corner 0 to corner 2. Mapping, smoothing and material
// are left unset so that each test adds just what it needs.
TestMesh Quad() {
    TestMesh mesh;
    mesh.name = "Quad";
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh.faces = {{0, 1, 2}, {0, 2, 3}};
    return mesh;
}

// Every drawn corner must name a vertex inside the arrays.
void ExpectDrawable(const ModelMesh& mesh) {
    // A mesh without triangles passes. The checks inside do not stop at the first failure, so
    // callers that loop over many models have to test for one themselves.
    for (int i = 0; i < mesh.TriangleCount(); ++i) {
        const ModelTriangle& t = mesh.TriangleAt(i);
        EXPECT_LT(t.a, mesh.VertexCount());
        EXPECT_LT(t.b, mesh.VertexCount());
        EXPECT_LT(t.c, mesh.VertexCount());
    }
}

}  // namespace

// Mapping chunks stand before and after the vertex list, to show that chunk order does not matter
// for safety: whichever comes last must fit the vertex count in force.
TEST(Importer3DSMesh, VerticesFacesMappingAndLocalAxes) {
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    w.Begin(ChunkId::kNamedObject).ZString("Box").Begin(ChunkId::kMesh);
    w.Begin(ChunkId::kMappingCoords).U16(3).Floats({0.5f, 0.25f, 1, 0, 0, 1}).End();
    w.Begin(ChunkId::kVertexList).U16(2).Floats({1, 2, 3, 4, 5, 6}).End();
    w.Begin(ChunkId::kLocalAxes).Floats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).End();
    // One face with corners 0, 1, 1 and flags 0xFFFF. A repeated corner does not get a face
    // dropped, and with no smoothing chunk its group is expected to be 1.
    w.Begin(ChunkId::kFaceList).U16(1).U16(0).U16(1).U16(1).U16(0xFFFF).End();
    // Holds three pairs for a mesh that now has two vertices, so the pair 9, 9 has no place to go.
    w.Begin(ChunkId::kMappingCoords).U16(3).Floats({0.75f, 0.5f, 1, 1, 9, 9}).End();
    w.End().End().End().End();
    LoadedModel m(w.Bytes());
    ASSERT_TRUE(m.loaded);
    ASSERT_EQ(m.model.MeshCount(), 1);
    const ModelMesh& mesh = m.model.MeshAt(0);
    EXPECT_EQ(mesh.Name(), "Box");
    // The mapping chunk sized the mesh to 3; the vertex list resized it to 2.
    ASSERT_EQ(mesh.VertexCount(), 2);
    EXPECT_EQ(mesh.StoredVertexCount(), 2);
    EXPECT_EQ(mesh.VertexAt(1).x, 4.0f);
    EXPECT_EQ(mesh.VertexAt(1).z, 6.0f);
    EXPECT_EQ(mesh.VertexAt(0).w, 1.0f);
    EXPECT_EQ(mesh.VertexAt(1).w, 1.0f);
    EXPECT_EQ(mesh.UvAt(0).u, 0.75f);  // the later mapping chunk overwrote the first two
    EXPECT_EQ(mesh.UvAt(1).v, 1.0f);
    ASSERT_EQ(mesh.TriangleCount(), 1);
    EXPECT_EQ(mesh.FaceAt(0).b, 1);
    EXPECT_EQ(mesh.FaceAt(0).smoothingGroup, 1u);
    // The file holds twelve floats, three to a row. Each row is completed with a fourth value, 0
    // for the three axes and 1 for the origin.
    const float expected[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(mesh.LocalMatrix().m[i], expected[i]) << i;
}

// Group names are turned into material positions. Blue is the second material in the file, so its
// id is 1 although its group comes first in the mesh.
TEST(Importer3DSMesh, MaterialGroupsNameMaterialsByPosition) {
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString("Red").End().End();
    w.Begin(ChunkId::kNamedObject).ZString("Quad").Begin(ChunkId::kMesh);
    w.Begin(ChunkId::kVertexList).U16(4).Floats({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}).End();
    w.Begin(ChunkId::kFaceList).U16(2).U16(0).U16(1).U16(2).U16(0).U16(0).U16(2).U16(3).U16(0);
    // Lists faces 1 and 40. The mesh has two faces, so 40 is ignored and just face 1 becomes Blue.
    w.Begin(ChunkId::kMaterialGroup).ZString("Blue").U16(2).U16(1).U16(40).End();
    w.Begin(ChunkId::kMaterialGroup).ZString("Nowhere").U16(1).U16(0).End();
    w.Begin(ChunkId::kMaterialGroup).ZString("Red").U16(1).U16(0).End();
    w.End().End().End();
    // Defined after the mesh that uses it.
    w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString("Blue").End().End();
    w.End().End();
    LoadedModel m(w.Bytes());
    ASSERT_TRUE(m.loaded);
    ASSERT_EQ(m.model.MaterialCount(), 2);
    const ModelMesh& quad = m.model.MeshAt(0);
    // The unknown group adds no id, so every id is a valid material position.
    ASSERT_EQ(quad.MaterialIdCount(), 2);
    // The ids follow the order of the groups, Blue and then Red, not the order of the materials.
    EXPECT_EQ(quad.MaterialIdAt(0), 1u);
    EXPECT_EQ(quad.MaterialIdAt(1), 0u);
    // Face 0 was listed by the unknown group first, and still gets Red from the later one.
    EXPECT_EQ(quad.FaceAt(0).materialId, 0u);
    EXPECT_EQ(quad.FaceAt(1).materialId, 1u);
    EXPECT_TRUE(m.log.lines.empty());
}

TEST(Importer3DSMesh, MeshWithoutMaterialGroupsHasNoMaterial) {
    LoadedModel m(BuildFile({Quad()}, {"Unused"}));
    ASSERT_EQ(m.model.MeshCount(), 1);
    const ModelMesh& quad = m.model.MeshAt(0);
    EXPECT_EQ(quad.MaterialIdCount(), 0);
    // Asking for an id when there are none gives the no-material value. The file does define a
    // material, so this also shows that position 0 is not used as a fallback.
    EXPECT_EQ(quad.MaterialIdAt(0), kNoMaterialId);
    EXPECT_EQ(quad.FaceAt(0).materialId, kNoMaterialId);
    // Without a mapping chunk every mapping coordinate is (0, 0).
    EXPECT_EQ(quad.UvAt(2).u, 0.0f);
    EXPECT_EQ(quad.UvAt(2).v, 0.0f);
}

TEST(Importer3DSMesh, CornersOutsideTheVerticesAreNotDrawn) {
    TestMesh mesh = Quad();
    // Index 4 is the first one past the four vertices, and 65535 is the largest a corner can hold.
    // The second and third faces must go.
    mesh.faces = {{0, 1, 2}, {0, 2, 4}, {65535, 1, 2}, {0, 2, 3}};
    mesh.smoothing = {1, 2, 3, 1};
    LoadedModel m(BuildFile({mesh}));
    ASSERT_TRUE(m.loaded);
    const ModelMesh& quad = m.model.MeshAt(0);
    EXPECT_EQ(quad.StoredFaceCount(), 4);
    ASSERT_EQ(quad.TriangleCount(), 2);
    EXPECT_EQ(quad.FaceAt(1).c, 3);  // the faces that remain keep their order
    // Both remaining faces have smoothing value 1, so no vertex is split and the count stays 4.
    // The values 2 and 3 belonged to dropped faces and have no effect.
    EXPECT_EQ(quad.VertexCount(), 4);
    ExpectDrawable(quad);

    // With no vertices at all, even corner 0 is out of range: the mesh is kept, its face is not
    // drawn.
    TestMesh empty;
    empty.faces = {{0, 1, 2}};
    LoadedModel none(BuildFile({empty}));
    ASSERT_EQ(none.model.MeshCount(), 1);
    EXPECT_EQ(none.model.MeshAt(0).TriangleCount(), 0);
}

TEST(Importer3DSMesh, TruncatedVertexListGivesVerticesAtTheOrigin) {
    TestMesh mesh;
    mesh.vertices = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
    std::vector<unsigned char> bytes = BuildFile({mesh});
    // Cut inside the third vertex: its x survives, y and z do not.
    const std::size_t vertexData = 6 + 6 + 6 + 5 + 6 + 6 + 2;
    // Keeps 37 + 24 + 6 = 67 bytes. Two bytes of the third y remain; a float read needs four and
    // yields 0 instead, and z fares the same.
    bytes.resize(vertexData + 2 * 12 + 4 + 2);
    LoadedModel m(bytes);
    ASSERT_TRUE(m.loaded);
    ASSERT_EQ(m.model.MeshCount(), 1);
    const ModelMesh& cut = m.model.MeshAt(0);
    ASSERT_EQ(cut.VertexCount(), 3);
    EXPECT_EQ(cut.VertexAt(1).y, 2.0f);
    EXPECT_EQ(cut.VertexAt(2).x, 3.0f);
    EXPECT_EQ(cut.VertexAt(2).y, 0.0f);
    EXPECT_EQ(cut.VertexAt(2).z, 0.0f);
    EXPECT_EQ(cut.VertexAt(2).w, 1.0f);
}

// Cuts a two-mesh file at each possible length, from no bytes to all of them. The load result is
// not checked, since short prefixes are refused; whatever was loaded must be drawable.
TEST(Importer3DSMesh, EveryPrefixOfAFileLoadsSafely) {
    TestMesh mesh = Quad();
    mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.smoothing = {1, 2};
    mesh.material = "Mat";
    const std::vector<unsigned char> whole = BuildFile({mesh, Quad()}, {"Mat"});
    for (std::size_t n = 0; n <= whole.size(); ++n) {
        const std::vector<unsigned char> prefix(whole.begin(), whole.begin() + n);
        LoadedModel m(prefix);
        for (int i = 0; i < m.model.MeshCount(); ++i) ExpectDrawable(m.model.MeshAt(i));
        // Stops at the first bad prefix and names its length, so that the failing cut can be
        // repeated.
        if (::testing::Test::HasFailure()) FAIL() << "prefix of " << n << " bytes";
    }
    LoadedModel m(whole);
    EXPECT_EQ(m.model.MeshCount(), 2);
}

TEST(Importer3DSMesh, ChunkLengthsBelowTheHeaderEndTheScan) {
    // A zero length where the scan expects a chunk: the scan stops there, what came before
    // stays, and loading ends.
    for (std::uint32_t length : {0u, 1u, 5u}) {
        SCOPED_TRACE(length);
        ChunkWriter w;
        w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
        w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString("M").End();
        // The bad header ends the scan of this material alone. Its enclosing chunk has a proper
        // length, so the meshes after it are still found.
        w.Header(ChunkId::kDiffuse, length).End();
        TestMesh first = Quad();
        first.name = "First";
        first.WriteTo(w);
        w.Begin(ChunkId::kNamedObject).ZString("Broken").Begin(ChunkId::kMesh);
        w.Begin(ChunkId::kVertexList).U16(1).Floats({1, 1, 1}).End();
        w.Header(ChunkId::kFaceList, length).End().End();
        // Here the bad header lies directly in the editor chunk and ends that scan, so the Quad
        // written next is not reached and two meshes remain.
        w.Header(ChunkId::kNamedObject, length);
        Quad().WriteTo(w);
        w.End().End();
        LoadedModel m(w.Bytes());
        EXPECT_TRUE(m.loaded);
        EXPECT_EQ(m.model.MaterialCount(), 1);
        ASSERT_EQ(m.model.MeshCount(), 2);
        EXPECT_EQ(m.model.MeshAt(1).Name(), "Broken");
        EXPECT_EQ(m.model.MeshAt(1).VertexCount(), 1);
    }
    // The same for the outermost headers: lengths 0 and 3 leave nothing to read and the load
    // fails. 0xFFFFFFFF reaches far past the data and would wrap if added to a 32-bit offset, yet
    // the mesh must still load.
    for (std::uint32_t length : {0u, 3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(length);
        ChunkWriter w;
        w.Header(ChunkId::kMain, length).Header(ChunkId::kEditor, length);
        Quad().WriteTo(w);
        LoadedModel m(w.Bytes());
        EXPECT_EQ(m.loaded, length == 0xFFFFFFFFu);
        EXPECT_EQ(m.model.MeshCount(), length == 0xFFFFFFFFu ? 1 : 0);
    }
}

// Each count claims more than its chunk has room for. At 12 bytes a vertex, 8 a mapping pair and 8
// a face, the payloads hold 3, 2 and 1.
TEST(Importer3DSMesh, CountsAreLimitedToWhatTheirChunkHolds) {
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    w.Begin(ChunkId::kNamedObject).ZString("Liar").Begin(ChunkId::kMesh);
    w.Begin(ChunkId::kVertexList).U16(60000).Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}).End();
    w.Begin(ChunkId::kMappingCoords).U16(500).Floats({0, 0, 1, 0}).End();
    w.Begin(ChunkId::kFaceList).U16(9000).U16(0).U16(1).U16(2).U16(0).End();
    w.End().End().End().End();
    LoadedModel m(w.Bytes());
    ASSERT_TRUE(m.loaded);
    ASSERT_EQ(m.model.MeshCount(), 1);
    const ModelMesh& mesh = m.model.MeshAt(0);
    EXPECT_EQ(mesh.VertexCount(), 3);
    EXPECT_EQ(mesh.UvAt(1).u, 1.0f);
    // The third vertex has no mapping pair in the file and stays at 0.
    EXPECT_EQ(mesh.UvAt(2).u, 0.0f);
    ASSERT_EQ(mesh.TriangleCount(), 1);
    EXPECT_EQ(mesh.TriangleAt(0).c, 2);
}
