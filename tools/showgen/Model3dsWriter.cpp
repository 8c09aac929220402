/*
 * Serializes materials and meshes into a tree of nested 3DS chunks, built whole in memory and then
 * written to disk in one go. A chunk is opened with beginChunk, filled by the byte helpers or by
 * further chunks, and closed with endChunk, which fills in its length. All methods append to the
 * shared byte buffer, so the order of calls is the order in the file. A chunk must be closed after
 * its children and before its next sibling starts, since its length reaches to the current end of
 * the buffer.
 */
#include "tools/showgen/Model3dsWriter.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr uint16_t kChunkMain = 0x4D4D;
constexpr uint16_t kChunkVersion = 0x0002;
constexpr uint16_t kChunkEditor = 0x3D3D;
constexpr uint16_t kChunkMeshVersion = 0x3D3E;
constexpr uint16_t kChunkMasterScale = 0x0100;
constexpr uint16_t kChunkMaterial = 0xAFFF;
constexpr uint16_t kChunkMaterialName = 0xA000;
constexpr uint16_t kChunkAmbient = 0xA010;
constexpr uint16_t kChunkDiffuse = 0xA020;
constexpr uint16_t kChunkSpecular = 0xA030;
constexpr uint16_t kChunkShininess = 0xA040;
constexpr uint16_t kChunkTransparency = 0xA050;
constexpr uint16_t kChunkShading = 0xA100;
constexpr uint16_t kChunkTextureMap = 0xA200;
constexpr uint16_t kChunkReflectionMap = 0xA220;
constexpr uint16_t kChunkMapFile = 0xA300;
constexpr uint16_t kChunkMapScaleU = 0xA354;
constexpr uint16_t kChunkMapScaleV = 0xA356;
constexpr uint16_t kChunkColourBytes = 0x0011;
constexpr uint16_t kChunkPercentInt = 0x0030;
constexpr uint16_t kChunkObject = 0x4000;
constexpr uint16_t kChunkMesh = 0x4100;
constexpr uint16_t kChunkVertices = 0x4110;
constexpr uint16_t kChunkFaces = 0x4120;
constexpr uint16_t kChunkMaterialGroup = 0x4130;
constexpr uint16_t kChunkMapping = 0x4140;
constexpr uint16_t kChunkSmoothing = 0x4150;
constexpr uint16_t kChunkLocalAxes = 0x4160;
constexpr uint16_t kShadingPhong = 3;
// The format stores counts and indices in 16 bits, so the same limit is applied to faces as well
// as vertices.
constexpr size_t kMaxVertices = 65535;

}  // namespace

bool Model3dsWriter::write(const std::string& path, const std::vector<ShapeMaterial>& materials,
                           const std::vector<ShapeMesh>& meshes) {
    // The static entry point works on a local writer, so no bytes carry over from one call to the
    // next.
    Model3dsWriter w;
    size_t main = w.beginChunk(kChunkMain);
    size_t version = w.beginChunk(kChunkVersion);
    w.u32(3);
    w.endChunk(version);
    size_t editor = w.beginChunk(kChunkEditor);
    size_t meshVersion = w.beginChunk(kChunkMeshVersion);
    w.u32(3);
    w.endChunk(meshVersion);
    for (const ShapeMaterial& material : materials) w.writeMaterial(material);
    size_t scale = w.beginChunk(kChunkMasterScale);
    w.f32(1.0f);
    w.endChunk(scale);
    for (const ShapeMesh& mesh : meshes) {
        // The check comes before writeMesh narrows the counts to 16 bits; without it 65537
        // vertices would be stored as 1. Returning here leaves a file already at the path
        // untouched, as it has not been opened yet.
        if (mesh.vertexCount() > kMaxVertices || mesh.faceCount() > kMaxVertices) {
            std::fprintf(stderr, "Mesh %s is too large for a 3DS file\n", mesh.name.c_str());
            return false;
        }
        w.writeMesh(mesh);
    }
    w.endChunk(editor);
    w.endChunk(main);

    FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file && std::fwrite(w.bytes.data(), 1, w.bytes.size(), file) == w.bytes.size();
    // Buffered data may reach the disk only at fclose, so a failure there also counts as a failed
    // write.
    if (file && std::fclose(file) != 0) written = false;
    if (!written) std::fprintf(stderr, "Cannot write %s\n", path.c_str());
    return written;
}

// Returns the offset of the header, not a pointer, because the buffer may move as it grows. The
// caller hands this offset back to endChunk.
size_t Model3dsWriter::beginChunk(uint16_t id) {
    size_t start = bytes.size();
    u16(id);
    u32(0);  // length, patched by endChunk
    return start;
}

void Model3dsWriter::endChunk(size_t start) {
    // The length covers the 6-byte header and everything nested inside. The version chunk, for
    // example, holds one 32-bit value and gets 6 + 4 = 10.
    uint32_t length = static_cast<uint32_t>(bytes.size() - start);
    // The length field sits 2 bytes into the chunk, behind the id, and is stored low byte first.
    for (int i = 0; i < 4; ++i) bytes[start + 2 + i] = static_cast<uint8_t>(length >> (8 * i));
}

void Model3dsWriter::u16(uint16_t v) {
    u8(static_cast<uint8_t>(v));
    u8(static_cast<uint8_t>(v >> 8));
}

void Model3dsWriter::u32(uint32_t v) {
    u16(static_cast<uint16_t>(v));
    u16(static_cast<uint16_t>(v >> 16));
}

// Copies the bit pattern instead of converting the value: 1.0f is 0x3F800000 and is written as 00
// 00 80 3F. Going through u32 keeps this order on any host.
void Model3dsWriter::f32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    u32(bits);
}

// Writes the characters and a closing zero, with no length in front. Nothing is cut or padded, so
// callers must keep to the name limits given in ShapeMesh.h.
void Model3dsWriter::text(const std::string& s) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    u8(0);
}

// The holder chunk says which colour this is, and the inner chunk says how it is stored. Three
// bytes give an inner length of 9 and an outer length of 15.
void Model3dsWriter::writeColour(uint16_t holder, const uint8_t rgb[3]) {
    size_t outer = beginChunk(holder);
    size_t inner = beginChunk(kChunkColourBytes);
    for (int i = 0; i < 3; ++i) u8(rgb[i]);
    endChunk(inner);
    endChunk(outer);
}

// Nested like a colour, with one 16-bit value inside: the inner length is 8 and the outer 14. The
// range is not checked here.
void Model3dsWriter::writePercentage(uint16_t holder, int16_t percent) {
    size_t outer = beginChunk(holder);
    size_t inner = beginChunk(kChunkPercentInt);
    u16(static_cast<uint16_t>(percent));
    endChunk(inner);
    endChunk(outer);
}

void Model3dsWriter::writeMaterial(const ShapeMaterial& material) {
    size_t chunk = beginChunk(kChunkMaterial);
    size_t name = beginChunk(kChunkMaterialName);
    text(material.name);
    endChunk(name);
    writeColour(kChunkAmbient, material.ambient);
    writeColour(kChunkDiffuse, material.diffuse);
    writeColour(kChunkSpecular, material.specular);
    writePercentage(kChunkShininess, material.shininess);
    writePercentage(kChunkTransparency, 0);
    size_t shading = beginChunk(kChunkShading);
    u16(kShadingPhong);
    endChunk(shading);
    // A material without a texture file gets no texture map chunk at all, instead of one with an
    // empty name.
    if (!material.textureFile.empty()) {
        size_t map = beginChunk(kChunkTextureMap);
        // The map's strength is a bare percentage chunk directly inside the map, so
        // writePercentage, which would add a holder of its own, is not used.
        size_t strength = beginChunk(kChunkPercentInt);
        u16(100);
        endChunk(strength);
        size_t file = beginChunk(kChunkMapFile);
        text(material.textureFile);
        endChunk(file);
        for (uint16_t id : {kChunkMapScaleU, kChunkMapScaleV}) {
            size_t s = beginChunk(id);
            f32(1.0f);
            endChunk(s);
        }
        endChunk(map);
    }
    if (material.reflection) {
        // An empty file name asks 3D Studio for an automatic (environment) reflection.
        size_t map = beginChunk(kChunkReflectionMap);
        size_t strength = beginChunk(kChunkPercentInt);
        u16(80);
        endChunk(strength);
        size_t file = beginChunk(kChunkMapFile);
        text("");
        endChunk(file);
        endChunk(map);
    }
    endChunk(chunk);
}

// The object's name stands directly behind the object header, ahead of the mesh chunk. Positions
// are written just as they are stored, with no change of axes, and the anchors are left out
// because they only serve to orient faces.
void Model3dsWriter::writeMesh(const ShapeMesh& mesh) {
    size_t object = beginChunk(kChunkObject);
    text(mesh.name);
    size_t triangles = beginChunk(kChunkMesh);
    size_t vertices = beginChunk(kChunkVertices);
    u16(static_cast<uint16_t>(mesh.vertexCount()));
    for (float v : mesh.positions) f32(v);
    endChunk(vertices);
    size_t mapping = beginChunk(kChunkMapping);
    // Mapping coordinates carry their own count, which must equal the vertex count; addVertex
    // keeps the two arrays in step.
    u16(static_cast<uint16_t>(mesh.vertexCount()));
    for (float v : mesh.uvs) f32(v);
    endChunk(mapping);
    size_t axes = beginChunk(kChunkLocalAxes);
    // Three unit axes followed by an origin at zero, so the local frame is the same as the world
    // frame.
    const float identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    for (float v : identity) f32(v);
    endChunk(axes);
    writeFaces(mesh);
    endChunk(triangles);
    endChunk(object);
}

// The material group and the smoothing list are children of the face chunk, so that chunk is
// closed last. Its own data, the count and 8 bytes per face, must come before them.
void Model3dsWriter::writeFaces(const ShapeMesh& mesh) {
    size_t faces = beginChunk(kChunkFaces);
    u16(static_cast<uint16_t>(mesh.faceCount()));
    for (size_t f = 0; f < mesh.faceCount(); ++f) {
        for (int k = 0; k < 3; ++k) u16(mesh.corners[3 * f + k]);
        u16(0x0007);  // all three edges visible
    }
    size_t group = beginChunk(kChunkMaterialGroup);
    text(mesh.material);
    u16(static_cast<uint16_t>(mesh.faceCount()));
    // The group lists every face index, because a mesh has a single material.
    for (size_t f = 0; f < mesh.faceCount(); ++f) u16(static_cast<uint16_t>(f));
    endChunk(group);
    size_t smoothing = beginChunk(kChunkSmoothing);
    // No count is stored here, so the list must hold exactly one value per face, in face order.
    for (uint32_t value : mesh.smoothing) u32(value);
    endChunk(smoothing);
    endChunk(faces);
}
