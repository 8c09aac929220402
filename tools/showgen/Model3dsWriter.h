#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/showgen/ShapeMesh.h"

// Writes meshes and materials as a 3D Studio (.3ds) file: the main chunk, the editor chunk
// with the materials first and then one named object per mesh, each with its vertex list,
// mapping coordinates, local axes, and a face list holding its material group and smoothing
// groups. Little-endian throughout, no time stamps: the same model gives the same bytes.
class Model3dsWriter {
public:
    // False after a line on stderr when the file cannot be written or a mesh is too large
    // for 16-bit indices.
    static bool write(const std::string& path, const std::vector<ShapeMaterial>& materials,
                      const std::vector<ShapeMesh>& meshes);

private:
    std::vector<uint8_t> bytes;

    size_t beginChunk(uint16_t id);
    void endChunk(size_t start);
    void u8(uint8_t v) { bytes.push_back(v); }
    void u16(uint16_t v);
    void u32(uint32_t v);
    void f32(float v);
    void text(const std::string& s);

    void writeMaterial(const ShapeMaterial& material);
    void writeColour(uint16_t holder, const uint8_t rgb[3]);
    void writePercentage(uint16_t holder, int16_t percent);
    void writeMesh(const ShapeMesh& mesh);
    void writeFaces(const ShapeMesh& mesh);
};
