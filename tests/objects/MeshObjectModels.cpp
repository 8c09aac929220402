/*
 * Builds small 3DS models in memory and turns them into the bytes of a 3DS file. cubeMesh and
 * sheetMesh fill a mesh with vertices, texture coordinates and counter-clockwise triangles;
 * encode3ds passes one ChunkWriter through the helpers, materials first, and writeBytes puts the
 * result on disk. Each function here closes the chunks it opens, so a helper leaves the writer at
 * the nesting depth where it found it.
 */
#include "tests/objects/MeshObjectModels.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "model3ds/ChunkIds.h"
#include "tests/model3ds/ChunkWriter.h"

namespace {

void writeMaterial(ChunkWriter& w, const TestMaterial& material) {
    w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString(material.name).End();
    if (!material.texture.empty()) {
        w.Begin(ChunkId::kTexture1Map);
        w.Begin(ChunkId::kMapFileName).ZString(material.texture).End();
        w.End();
    }
    w.End();
}

void writeFaces(ChunkWriter& w, const TestMesh& mesh) {
    // Counts and vertex indexes take 16 bits in the file, so a mesh must stay within 65535
    // vertices and 65535 faces.
    w.Begin(ChunkId::kFaceList).U16(static_cast<uint16_t>(mesh.faces.size()));
    for (const auto& f : mesh.faces) {
        for (uint16_t corner : f) w.U16(corner);
        w.U16(0);  // edge flags
    }
    // The group is nested in the face list, hence written before that chunk ends. It lists by
    // index the faces that wear the material, here the whole mesh: for a cube the count 12, then 0
    // to 11.
    if (!mesh.material.empty()) {
        w.Begin(ChunkId::kMaterialGroup).ZString(mesh.material);
        w.U16(static_cast<uint16_t>(mesh.faces.size()));
        for (size_t i = 0; i < mesh.faces.size(); ++i) w.U16(static_cast<uint16_t>(i));
        w.End();
    }
    w.End();
}

void writeMesh(ChunkWriter& w, const TestMesh& mesh) {
    w.Begin(ChunkId::kNamedObject).ZString(mesh.name).Begin(ChunkId::kMesh);
    w.Begin(ChunkId::kVertexList).U16(static_cast<uint16_t>(mesh.vertices.size()));
    for (const auto& v : mesh.vertices) w.Floats({v[0], v[1], v[2]});
    w.End();
    if (!mesh.uvs.empty()) {
        w.Begin(ChunkId::kMappingCoords).U16(static_cast<uint16_t>(mesh.uvs.size()));
        for (const auto& uv : mesh.uvs) w.Floats({uv[0], uv[1]});
        w.End();
    }
    writeFaces(w, mesh);
    w.End().End();
}

using Axis = std::array<float, 3>;

// One side of the cube: n points out, u x v = n, so the corners run counter-clockwise
// seen from outside.
void addSide(TestMesh& mesh, float half, const Axis& n, const Axis& u, const Axis& v) {
    // Taken before the corners are added: the second side of a cube starts at 4 and gets the
    // triangles (4, 5, 6) and (4, 6, 7).
    const uint16_t base = static_cast<uint16_t>(mesh.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
        Axis p{};
        // With half 0.5, n +z, u +x and v +y, the first corner is (-0.5, -0.5, 0.5).
        for (int k = 0; k < 3; ++k) p[k] = half * (n[k] + c[0] * u[k] + c[1] * v[k]);
        mesh.vertices.push_back(p);
        mesh.uvs.push_back({(c[0] + 1) / 2, (c[1] + 1) / 2});
    }
    mesh.faces.push_back({base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2)});
    mesh.faces.push_back({base, static_cast<uint16_t>(base + 2), static_cast<uint16_t>(base + 3)});
}

}  // namespace

std::vector<uint8_t> encode3ds(const TestModel& model) {
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    for (const TestMaterial& material : model.materials) writeMaterial(w, material);
    for (const TestMesh& mesh : model.meshes) writeMesh(w, mesh);
    w.End().End();
    return w.Bytes();
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    // An empty vector may have a null data pointer, so nothing is written then; opening the file
    // has already created it empty.
    const bool whole =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The file is closed even after a short write, and a failed close counts too, since buffered
    // bytes may reach the disk only then.
    return std::fclose(file) == 0 && whole;
}

TestMesh cubeMesh(const std::string& name, float half, const std::string& material) {
    TestMesh mesh;
    mesh.name = name;
    mesh.material = material;
    addSide(mesh, half, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    addSide(mesh, half, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    addSide(mesh, half, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    addSide(mesh, half, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    // The upright sides take +y as v; top and bottom cannot, so they use -z and +z, which keeps u
    // x v = n.
    addSide(mesh, half, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    addSide(mesh, half, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    return mesh;
}

// Needs at least one row and one column, as both are divisors below.
TestMesh sheetMesh(const std::string& name, int rows, int columns, const std::string& material) {
    TestMesh mesh;
    mesh.name = name;
    mesh.material = material;
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / columns;
            const float v = static_cast<float>(r) / rows;
            const float z = 0.05f * std::sin(12.0f * u) * std::cos(9.0f * v);
            mesh.vertices.push_back({2 * u - 1, 2 * v - 1, z});
            mesh.uvs.push_back({u, v});
        }
    }
    const int stride = columns + 1;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // Lower left corner of the quad. With 3 columns the stride is 4, so row 1, column 2
            // gives a = 6, b = 7, d = 10 and the triangles (6, 7, 11) and (6, 11, 10).
            const uint16_t a = static_cast<uint16_t>(r * stride + c);
            const uint16_t b = static_cast<uint16_t>(a + 1);
            const uint16_t d = static_cast<uint16_t>(a + stride);
            mesh.faces.push_back({a, b, static_cast<uint16_t>(d + 1)});
            mesh.faces.push_back({a, static_cast<uint16_t>(d + 1), d});
        }
    }
    return mesh;
}
