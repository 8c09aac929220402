#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/model3ds/ChunkWriter.h"

// A vertex, face or mapping record for the mesh helpers below.
struct TestFace {
    std::uint16_t a, b, c;
};

// Writes a named object 0x4000 holding a mesh with the given vertices and faces, and, when
// given, one mapping coordinate per vertex, smoothing values and one material group.
struct TestMesh {
    std::string name = "Mesh";
    std::vector<std::vector<float>> vertices;  // x, y, z each
    std::vector<TestFace> faces;
    std::vector<std::vector<float>> uvs;   // u, v each; empty: no mapping chunk
    std::vector<std::uint32_t> smoothing;  // empty: no smoothing chunk
    std::string material;                  // empty: no material group; else names all faces

    void WriteTo(ChunkWriter& w) const;
};

// A whole file: 0x4D4D, 0x3D3D, a material per name in materials (with texture map
// "<name>.TGA"), then the meshes.
std::vector<unsigned char> BuildFile(const std::vector<TestMesh>& meshes,
                                     const std::vector<std::string>& materials = {});
