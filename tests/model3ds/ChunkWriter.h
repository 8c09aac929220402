#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Builds 3DS bytes for tests: Begin(id) opens a chunk, End() closes the innermost one and
// fills in its length, and the value writers append little-endian payload.
class ChunkWriter {
public:
    ChunkWriter& Begin(std::uint16_t id);
    ChunkWriter& End();
    // A whole chunk with a length field given by hand (for broken lengths).
    ChunkWriter& Header(std::uint16_t id, std::uint32_t length);

    ChunkWriter& U8(std::uint8_t value);
    ChunkWriter& U16(std::uint16_t value);
    ChunkWriter& I16(std::int16_t value) { return U16(static_cast<std::uint16_t>(value)); }
    ChunkWriter& U32(std::uint32_t value);
    ChunkWriter& F32(float value);
    ChunkWriter& Floats(std::initializer_list<float> values);
    ChunkWriter& ZString(const std::string& text);

    // Common small chunks.
    ChunkWriter& ColorF(std::uint16_t holder, float r, float g, float b);
    ChunkWriter& Percent(std::uint16_t holder, std::int16_t value);

    const std::vector<unsigned char>& Bytes() const { return bytes; }
    std::size_t Size() const { return bytes.size(); }

private:
    std::vector<unsigned char> bytes;
    std::vector<std::size_t> open;  // header offsets of the chunks not yet closed
};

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
