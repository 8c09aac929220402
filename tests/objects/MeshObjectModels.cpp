#include "tests/objects/MeshObjectModels.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Chunks are written with a length placeholder that end() patches once the content,
// nested chunks included, is known.
class ChunkWriter {
public:
    void begin(uint16_t id) {
        u16(id);
        open.push_back(bytes.size());
        u32(0);
    }
    void end() {
        const size_t at = open.back();
        open.pop_back();
        const uint32_t length = static_cast<uint32_t>(bytes.size() - at + 2);
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(length >> (8 * i));
    }
    void u16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void f32(float f) {
        uint32_t v = 0;
        std::memcpy(&v, &f, sizeof v);
        u32(v);
    }
    void text(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
    }
    std::vector<uint8_t> bytes;

private:
    std::vector<size_t> open;
};

void writeMaterial(ChunkWriter& w, const TestMaterial& material) {
    w.begin(0xAFFF);
    w.begin(0xA000);
    w.text(material.name);
    w.end();
    if (!material.texture.empty()) {
        w.begin(0xA200);
        w.begin(0xA300);
        w.text(material.texture);
        w.end();
        w.end();
    }
    w.end();
}

void writeFaces(ChunkWriter& w, const TestMesh& mesh) {
    w.begin(0x4120);
    w.u16(static_cast<uint16_t>(mesh.faces.size()));
    for (const auto& f : mesh.faces) {
        for (uint16_t corner : f) w.u16(corner);
        w.u16(0);  // edge flags
    }
    if (!mesh.material.empty()) {
        w.begin(0x4130);
        w.text(mesh.material);
        w.u16(static_cast<uint16_t>(mesh.faces.size()));
        for (size_t i = 0; i < mesh.faces.size(); ++i) w.u16(static_cast<uint16_t>(i));
        w.end();
    }
    w.end();
}

void writeMesh(ChunkWriter& w, const TestMesh& mesh) {
    w.begin(0x4000);
    w.text(mesh.name);
    w.begin(0x4100);
    w.begin(0x4110);
    w.u16(static_cast<uint16_t>(mesh.vertices.size()));
    for (const auto& v : mesh.vertices) {
        for (float c : v) w.f32(c);
    }
    w.end();
    if (!mesh.uvs.empty()) {
        w.begin(0x4140);
        w.u16(static_cast<uint16_t>(mesh.uvs.size()));
        for (const auto& uv : mesh.uvs) {
            for (float c : uv) w.f32(c);
        }
        w.end();
    }
    writeFaces(w, mesh);
    w.end();
    w.end();
}

using Axis = std::array<float, 3>;

// One side of the cube: n points out, u x v = n, so the corners run counter-clockwise
// seen from outside.
void addSide(TestMesh& mesh, float half, const Axis& n, const Axis& u, const Axis& v) {
    const uint16_t base = static_cast<uint16_t>(mesh.vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
        Axis p{};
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
    w.begin(0x4D4D);
    w.begin(0x3D3D);
    for (const TestMaterial& material : model.materials) writeMaterial(w, material);
    for (const TestMesh& mesh : model.meshes) writeMesh(w, mesh);
    w.end();
    w.end();
    return w.bytes;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool whole =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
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
    addSide(mesh, half, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    addSide(mesh, half, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    return mesh;
}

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
            const uint16_t a = static_cast<uint16_t>(r * stride + c);
            const uint16_t b = static_cast<uint16_t>(a + 1);
            const uint16_t d = static_cast<uint16_t>(a + stride);
            mesh.faces.push_back({a, b, static_cast<uint16_t>(d + 1)});
            mesh.faces.push_back({a, static_cast<uint16_t>(d + 1), d});
        }
    }
    return mesh;
}
