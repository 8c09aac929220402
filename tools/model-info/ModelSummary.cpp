#include "tools/model-info/ModelSummary.h"

#include "tools/model-info/BoundingBox.h"
#include "tools/model-info/CameraFraming.h"

namespace {
const char* const kMapNames[kMapSlotCount] = {"texture1",   "texture2", "opacity",
                                              "reflection", "bump",     "specular"};
}  // namespace

void ModelSummary::Print(const Importer3DS& model) const {
    PrintMeshes(model);
    PrintModelExtents(model);
    PrintMaterials(model);
    PrintLights(model);
    PrintCameras(model);
}

void ModelSummary::PrintMeshes(const Importer3DS& model) const {
    std::fprintf(out, "meshes: %d\n", model.MeshCount());
    for (int i = 0; i < model.MeshCount(); ++i) {
        const ModelMesh& mesh = model.MeshAt(i);
        std::fprintf(out, "  meshes.%d \"%s\": vertices %d stored, %d after splitting; faces %d", i,
                     mesh.Name().c_str(), mesh.StoredVertexCount(), mesh.VertexCount(),
                     mesh.TriangleCount());
        if (mesh.StoredFaceCount() != mesh.TriangleCount()) {
            std::fprintf(out, " (%d stored)", mesh.StoredFaceCount());
        }
        const std::uint32_t id = mesh.MaterialIdAt(0);
        if (id < static_cast<std::uint32_t>(model.MaterialCount())) {
            std::fprintf(out, "; material %u \"%s\"\n", id, model.MaterialAt(id).Name().c_str());
        } else {
            std::fprintf(out, "; no material\n");
        }
        std::fprintf(out, "    extents: ");
        PrintBox(BoundingBox::OfMesh(mesh));
    }
}

void ModelSummary::PrintModelExtents(const Importer3DS& model) const {
    const BoundingBox box = BoundingBox::OfModel(model);
    std::fprintf(out, "model extents: ");
    PrintBox(box);
    if (box.empty) return;
    const CameraFraming framing = CameraFraming::Around(box, aspect);
    std::fprintf(out, "camera framing the whole model at fovy 60: distance %g, pos ",
                 framing.distance);
    PrintPoint(framing.position);
    std::fprintf(out, ", lookat ");
    PrintPoint(framing.lookat);
    if (framing.clipNear != CameraFraming::kDefaultNear) {
        std::fprintf(out, ", clip.near %g", framing.clipNear);
    }
    if (framing.clipFar != CameraFraming::kDefaultFar) {
        std::fprintf(out, ", clip.far %g", framing.clipFar);
    }
    std::fprintf(out, "\n");
}

void ModelSummary::PrintBox(const BoundingBox& box) const {
    if (box.empty) {
        std::fprintf(out, "none, no triangle is drawn\n");
        return;
    }
    std::fprintf(out, "min ");
    PrintPoint(box.min);
    std::fprintf(out, ", max ");
    PrintPoint(box.max);
    std::fprintf(out, ", centre ");
    PrintPoint(box.Centre());
    std::fprintf(out, ", size ");
    PrintPoint(box.Size());
    std::fprintf(out, "\n");
}

void ModelSummary::PrintPoint(const Vector3& p) const {
    std::fprintf(out, "(%g, %g, %g)", p.x, p.y, p.z);
}

void ModelSummary::PrintMaterials(const Importer3DS& model) const {
    std::fprintf(out, "materials: %d\n", model.MaterialCount());
    for (int i = 0; i < model.MaterialCount(); ++i) {
        const ModelMaterial& m = model.MaterialAt(i);
        const ColorRGB& d = m.Diffuse();
        std::fprintf(out,
                     "  materials.%d \"%s\": diffuse (%g, %g, %g), shininess %g, "
                     "transparency %g, shading %d\n",
                     i, m.Name().c_str(), d.r, d.g, d.b, m.Shininess(), m.Transparency(),
                     m.Shading());
        for (int slot = 0; slot < kMapSlotCount; ++slot) {
            const MaterialMap& map = m.Map(static_cast<MapSlot>(slot));
            if (map.fileName[0] == '\0') continue;
            std::fprintf(out, "    %s \"%s\" strength %g\n", kMapNames[slot], map.fileName,
                         map.strength);
        }
    }
}

void ModelSummary::PrintLights(const Importer3DS& model) const {
    std::fprintf(out, "lights: %d\n", model.LightCount());
    for (int i = 0; i < model.LightCount(); ++i) {
        const ModelLight& l = model.LightAt(i);
        std::fprintf(out, "  light %d \"%s\": position (%g, %g, %g), colour (%g, %g, %g)\n", i,
                     l.Name().c_str(), l.Position().x, l.Position().y, l.Position().z, l.Color().r,
                     l.Color().g, l.Color().b);
    }
}

void ModelSummary::PrintCameras(const Importer3DS& model) const {
    std::fprintf(out, "cameras: %d\n", model.CameraCount());
    for (int i = 0; i < model.CameraCount(); ++i) {
        const ModelCamera& c = model.CameraAt(i);
        std::fprintf(out,
                     "  camera %d \"%s\": position (%g, %g, %g), target (%g, %g, %g), "
                     "fov %g\n",
                     i, c.Name().c_str(), c.Position().x, c.Position().y, c.Position().z,
                     c.Target().x, c.Target().y, c.Target().z, c.Fov());
    }
}
