// Writes the byte-built test fixtures as fuzzing seeds: model3ds_write_seeds DIRECTORY.
#include <cstdio>
#include <string>

#include "model3ds/ChunkIds.h"
#include "tests/model3ds/TestModelFile.h"

namespace {
// The directory must exist already, as fopen creates only the file. Binary mode keeps the bytes as
// they are on platforms that translate line ends.
void Save(const std::string& directory, const std::string& name,
          const std::vector<unsigned char>& bytes) {
    std::FILE* file = std::fopen((directory + "/" + name).c_str(), "wb");
    if (file == nullptr) return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Four triangles around a shared centre, vertex 0; the last face returns to vertex 1 and closes
// the ring. There is one uv per vertex and one smoothing value per face, and no two neighbouring
// faces have the same value.
TestMesh Fan() {
    TestMesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    mesh.faces = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.5f}};
    mesh.smoothing = {1, 4, 1, 2};
    mesh.material = "Mat";
    return mesh;
}

// Begin and End must pair up, since they nest the chunks: the two opened first stay open to the
// last line.
std::vector<unsigned char> Scene() {
    ChunkWriter w;
    w.Begin(ChunkId::kMain).Begin(ChunkId::kEditor);
    // The same name as the fan's material, so that the mesh below refers to a material the file
    // defines.
    w.Begin(ChunkId::kMaterial).Begin(ChunkId::kMaterialName).ZString("Mat").End();
    w.ColorF(ChunkId::kDiffuse, 1, 0.5f, 0).Percent(ChunkId::kShininess, 40);
    w.Begin(ChunkId::kShading).U16(3).End().Begin(ChunkId::kWireFrame).End();
    w.Begin(ChunkId::kTexture1Map).Percent(ChunkId::kPercentInt, 100);
    w.Begin(ChunkId::kMapFileName).ZString("TEX.TGA").End();
    w.Begin(ChunkId::kMapScaleU).F32(2).End().Begin(ChunkId::kMapRotation).F32(45).End().End();
    w.Begin(ChunkId::kReflectionMap).Begin(ChunkId::kPercentInt).I16(50).End();
    w.Begin(ChunkId::kMapFileName).ZString("").End().End().End();
    w.Begin(ChunkId::kNamedObject).ZString("Lamp").Begin(ChunkId::kLight).Floats({1, 2, 3});
    w.Begin(ChunkId::kColorU8).U8(255).U8(128).U8(0).End();
    w.Begin(ChunkId::kSpotlight).Floats({0, 0, 0, 20, 40}).End().End().End();
    w.Begin(ChunkId::kNamedObject).ZString("Cam").Begin(ChunkId::kCamera);
    w.Floats({0, 0, 5, 0, 0, 0, 0, 35}).Begin(ChunkId::kCameraRanges).Floats({1, 100});
    w.End().End().End();
    Fan().WriteTo(w);
    w.End().End();
    return w.Bytes();
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: model3ds_write_seeds DIRECTORY\n");
        return 2;
    }
    const std::string directory = argv[1];
    Save(directory, "scene.3ds", Scene());
    Save(directory, "fan.3ds", BuildFile({Fan()}, {"Mat"}));
    // Twelve bytes, just enough for two 6-byte chunk headers without any payload.
    Save(directory, "minimal.3ds", {0x4D, 0x4D, 0x0C, 0, 0, 0, 0x3D, 0x3D, 0x06, 0, 0, 0});
    return 0;
}
