// libFuzzer entry: any bytes must load or be refused without a crash, a hang or a leak,
// and a loaded model must only ever draw vertices inside its arrays.
#include <cstddef>
#include <cstdint>

#include "model3ds/Importer3DS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Importer3DS model;
    model.LoadMemory(data, size);
    for (int i = 0; i < model.MeshCount(); ++i) {
        const ModelMesh& mesh = model.MeshAt(i);
        for (int t = 0; t < mesh.TriangleCount(); ++t) {
            const ModelTriangle& tri = mesh.TriangleAt(t);
            if (tri.a >= mesh.VertexCount() || tri.b >= mesh.VertexCount() ||
                tri.c >= mesh.VertexCount()) {
                __builtin_trap();
            }
        }
        if (mesh.MaterialIdCount() > 0 &&
            mesh.MaterialIdAt(0) >= static_cast<std::uint32_t>(model.MaterialCount())) {
            __builtin_trap();
        }
    }
    return 0;
}
