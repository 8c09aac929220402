#pragma once

#include "model3ds/Importer3DS.h"
#include "model3ds/Vector3.h"
#include "model3ds/Vector4.h"

// The box around the vertices a model draws, in the model's own coordinates: the positions
// the engine hands to OpenGL, before any script transform. Only vertices that a triangle
// uses count, since nothing else is ever drawn.
struct BoundingBox {
    Vector3 min;
    Vector3 max;
    bool empty = true;  // true until a point is added; min and max mean nothing then

    static BoundingBox OfMesh(const ModelMesh& mesh);
    static BoundingBox OfModel(const Importer3DS& model);

    void Add(const Vector3& point);
    void Add(const BoundingBox& box);
    Vector3 Centre() const;
    Vector3 Size() const;
};
