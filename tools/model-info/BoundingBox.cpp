#include "tools/model-info/BoundingBox.h"

#include <algorithm>

BoundingBox BoundingBox::OfMesh(const ModelMesh& mesh) {
    BoundingBox box;
    const int vertexCount = mesh.VertexCount();
    for (int t = 0; t < mesh.TriangleCount(); ++t) {
        const ModelTriangle& triangle = mesh.TriangleAt(t);
        for (int corner : {triangle.a, triangle.b, triangle.c}) {
            if (corner < vertexCount) box.Add(Xyz(mesh.VertexAt(corner)));
        }
    }
    return box;
}

BoundingBox BoundingBox::OfModel(const Importer3DS& model) {
    BoundingBox box;
    for (int i = 0; i < model.MeshCount(); ++i) box.Add(OfMesh(model.MeshAt(i)));
    return box;
}

// A vertex with an infinite or undefined coordinate shows nowhere a camera could frame.
void BoundingBox::Add(const Vector3& point) {
    if (!IsFinite(point)) return;
    if (empty) {
        min = max = point;
        empty = false;
        return;
    }
    min = {std::min(min.x, point.x), std::min(min.y, point.y), std::min(min.z, point.z)};
    max = {std::max(max.x, point.x), std::max(max.y, point.y), std::max(max.z, point.z)};
}

void BoundingBox::Add(const BoundingBox& box) {
    if (box.empty) return;
    Add(box.min);
    Add(box.max);
}

// Halves are taken before adding so that boxes near the float range do not overflow.
Vector3 BoundingBox::Centre() const {
    return {min.x / 2 + max.x / 2, min.y / 2 + max.y / 2, min.z / 2 + max.z / 2};
}

Vector3 BoundingBox::Size() const {
    return max - min;
}
