/*
 * Writes a loaded model as indented text to the stream given at construction, reading the importer
 * without changing it. Print goes from meshes to the whole model's extents, materials, lights and
 * cameras; PrintPivots is a separate call that adds the up direction and ready script lines. Both
 * take their boxes afresh from BoundingBox, and the suggested camera comes from CameraFraming. The
 * small helpers share lines with their callers: PrintPoint leaves the line open, while PrintBox
 * ends it.
 */
#include "tools/model-info/ModelSummary.h"

#include <algorithm>
#include <cmath>

#include "tools/model-info/BoundingBox.h"
#include "tools/model-info/CameraFraming.h"

namespace {
// Indexed by the MapSlot value, so the order here has to follow that enum.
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
        // The stored count is added only when it differs from the number of triangles the mesh
        // holds.
        if (mesh.StoredFaceCount() != mesh.TriangleCount()) {
            std::fprintf(out, " (%d stored)", mesh.StoredFaceCount());
        }
        // Only the entry at index 0 is read, so one material is named per mesh even if others
        // follow. The comparison is unsigned, so any id at or above the material count, however
        // large, ends up as "no material" and never reaches MaterialAt.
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
    // CameraFraming::Around needs a box with points in it; the corners of an empty one mean
    // nothing.
    if (box.empty) return;
    // A cube of side 2 around the origin, seen at 4:3, gives distance 2.90526: 1 / tan 30 degrees
    // is 1.73205, times the margin 1.1 is 1.90526, plus 1 for half the depth. The "fovy 60" in the
    // text is written by hand and must change along with kFovyDegrees.
    const CameraFraming framing = CameraFraming::Around(box, aspect);
    std::fprintf(out, "camera framing the whole model at fovy 60: distance %g, pos ",
                 framing.distance);
    PrintPoint(framing.position);
    std::fprintf(out, ", lookat ");
    PrintPoint(framing.lookat);
    // Exact comparison works here because Around leaves the default untouched unless the box needs
    // another plane.
    if (framing.clipNear != CameraFraming::kDefaultNear) {
        std::fprintf(out, ", clip.near %g", framing.clipNear);
    }
    if (framing.clipFar != CameraFraming::kDefaultFar) {
        std::fprintf(out, ", clip.far %g", framing.clipFar);
    }
    std::fprintf(out, "\n");
}

void ModelSummary::PrintBox(const BoundingBox& box) const {
    // Holds for a mesh without triangles, and also when none of its drawn vertices is finite,
    // since the box ignores those.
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
            // A slot without a file name holds no texture and is left out.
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

void ModelSummary::PrintPivots(const Importer3DS& model, const std::string& objectName) const {
    const BoundingBox box = BoundingBox::OfModel(model);
    // Nothing is printed for an empty box, as it has neither a centre nor an up direction.
    if (box.empty) return;
    PrintUp(box);
    std::fprintf(out, "pivot lines for an object named %s, to turn the model about its centre:\n",
                 objectName.c_str());
    // These lines and the ones per mesh below are alternatives: the second set assumes that the
    // model's own pivot stays at 0.
    PrintPivotLines(objectName + ".pivot", box.Centre());
    std::fprintf(out, "or, with the model's pivot left at 0, each mesh about its own centre:\n");
    for (int i = 0; i < model.MeshCount(); ++i) {
        const BoundingBox mesh = BoundingBox::OfMesh(model.MeshAt(i));
        // Skipped meshes still use up their number, so the printed "meshes.N" matches the model's
        // numbering.
        if (mesh.empty) continue;
        PrintPivotLines(objectName + ".meshes." + std::to_string(i) + ".pivot", mesh.Centre());
    }
}

// A script number has no exponent: the value is written out with four decimals at most,
// and rounding noise around 0 is 0.
void ModelSummary::PrintPivotLines(const std::string& target, const Vector3& centre) const {
    const float axes[3] = {centre.x, centre.y, centre.z};
    const char* const names[3] = {"x", "y", "z"};
    for (int a = 0; a < 3; ++a) {
        // Large enough for any finite float: up to 39 digits before the point, a sign, the point,
        // four decimals and the final zero.
        char text[64];
        // Values that would round to 0.0000 are replaced, since a small negative one such as
        // -0.00003 would otherwise come out as "-0".
        std::snprintf(text, sizeof text, "%.4f", std::fabs(axes[a]) < 5e-5f ? 0.0f : axes[a]);
        std::string value(text);
        while (value.back() == '0') value.pop_back();
        // The zeros go first, then a bare point: "12.5000" becomes "12.5", "10.0000" becomes "10."
        // and then "10". The point stops the loop above before it can eat zeros of the whole part.
        if (value.back() == '.') value.pop_back();
        std::fprintf(out, "  #0.0 %s.%s = %s\n", target.c_str(), names[a], value.c_str());
    }
}

// A model that stands on one of the planes through the origin, reaching below 0 along the
// other axis, shows which way is up. Models from 3ds Max stand on z = 0.
void ModelSummary::PrintUp(const BoundingBox& box) const {
    const Vector3 size = box.Size();
    const float largest = std::max(size.x, std::max(size.y, size.z));
    // One hundredth of the longest side counts as touching the plane: a box 10 long may miss 0 by
    // 0.1.
    const float tolerance = largest * 0.01f;
    // The two tests exclude each other, since each wants the other's axis to reach clearly below
    // 0. A box that starts at 0 on both y and z passes neither and is reported as not plain.
    const bool onZ = std::fabs(box.min.z) <= tolerance && box.min.y < -tolerance;
    const bool onY = std::fabs(box.min.y) <= tolerance && box.min.z < -tolerance;
    // A model that is flat along the supposed up axis only lies in the plane, which tells nothing
    // about which way it stands.
    if (onZ && size.z > tolerance) {
        std::fprintf(out,
                     "up: +z (the model stands on z = 0, as in most 3DS files); the camera has "
                     "+y up: rotate.x = -90 stands the model up\n");
    } else if (onY && size.y > tolerance) {
        std::fprintf(out, "up: +y (the model stands on y = 0), as the camera's\n");
    } else {
        std::fprintf(out,
                     "up: not plain from the model (most 3DS files are z-up: try "
                     "rotate.x = -90)\n");
    }
}
