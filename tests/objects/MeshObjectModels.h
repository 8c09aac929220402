#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Small 3DS models built in memory for drawing tests and benchmarks.
struct TestMesh {
    std::string name;
    std::vector<std::array<float, 3>> vertices;
    std::vector<std::array<float, 2>> uvs;  // empty: no mapping chunk
    std::vector<std::array<uint16_t, 3>> faces;
    std::string material;  // empty: no material group
};

struct TestMaterial {
    std::string name;
    std::string texture;  // file name of the first texture map; empty: no map
};

struct TestModel {
    std::vector<TestMaterial> materials;
    std::vector<TestMesh> meshes;
};

// The bytes of a 3DS file holding the model: materials, then one named object per mesh.
std::vector<uint8_t> encode3ds(const TestModel& model);
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// An axis-aligned cube of edge 2 * half about the origin: four vertices per side, so
// every side is lit flat, each side mapped over the whole texture ((0, 0) lower left
// when the side is seen from outside, upright).
TestMesh cubeMesh(const std::string& name, float half, const std::string& material);

// A gently waving surface of rows x columns quads over [-1, 1] x [-1, 1] at z = 0,
// facing +z: 2 * rows * columns triangles, (rows + 1) * (columns + 1) vertices.
TestMesh sheetMesh(const std::string& name, int rows, int columns, const std::string& material);
