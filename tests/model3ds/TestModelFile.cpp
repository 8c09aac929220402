/*
 * Turns test meshes and material names into the bytes of a 3DS file. BuildFile opens the two outer
 * chunks, writes the materials, then lets each mesh append itself to the same writer. Nesting
 * follows purely from call order, so every Begin needs its End in the right place.
 */
#include "tests/model3ds/TestModelFile.h"

#include "model3ds/ChunkIds.h"

void TestMesh::WriteTo(ChunkWriter& w) const {
    w.Begin(ChunkId::kNamedObject).ZString(name).Begin(ChunkId::kMesh);
    // Counts are 16-bit: a list of 65536 entries would announce 0 while the loop still wrote them
    // all.
    w.Begin(ChunkId::kVertexList).U16(static_cast<std::uint16_t>(vertices.size()));
    for (const auto& v : vertices) w.Floats({v[0], v[1], v[2]});
    w.End();
    if (!uvs.empty()) {
        w.Begin(ChunkId::kMappingCoords).U16(static_cast<std::uint16_t>(uvs.size()));
        for (const auto& t : uvs) w.Floats({t[0], t[1]});
        w.End();
    }
    w.Begin(ChunkId::kFaceList).U16(static_cast<std::uint16_t>(faces.size()));
    for (const TestFace& f : faces) w.U16(f.a).U16(f.b).U16(f.c).U16(7);
    if (!material.empty()) {
        w.Begin(ChunkId::kMaterialGroup).ZString(material);
        w.U16(static_cast<std::uint16_t>(faces.size()));
        for (std::size_t i = 0; i < faces.size(); ++i) w.U16(static_cast<std::uint16_t>(i));
        w.End();
    }
    if (!smoothing.empty()) {
        w.Begin(ChunkId::kSmoothingGroups);
        // No count precedes these values, so smoothing should hold one entry per face.
        for (std::uint32_t s : smoothing) w.U32(s);
        w.End();
    }
    // Closes the face list, the mesh and the named object. The material and smoothing chunks above
    // are thus nested inside the face list.
    w.End().End().End();
}

std::vector<unsigned char> BuildFile(const std::vector<TestMesh>& meshes,
                                     const std::vector<std::string>& materials) {
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    for (const std::string& name : materials) {
        w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString(name).End();
        w.Begin(ChunkId::kTexture1Map).Begin(ChunkId::kMapFileName).ZString(name + ".TGA");
        // Closes the file name, the texture map and the material; the name chunk was already
        // closed above.
        w.End().End().End();
    }
    for (const TestMesh& mesh : meshes) mesh.WriteTo(w);
    w.End().End();
    return w.Bytes();
}
