#pragma once

#include <vector>

#include "model3ds/Vector2.h"

class ModelMesh;

// The texture coordinates a textured mesh is drawn with. Desktop drivers generate
// sphere-map coordinates themselves (texgen, switched on by the mesh's material), so the
// mesh's own are given (platform/desktop). The browser has no texture-coordinate
// generation: there they are worked out on the CPU as OpenGL's GL_SPHERE_MAP makes them,
// for the modelview matrix in force, so a sphere-mapped mesh looks as it does natively
// (web/).
class SphereMapCoordinates {
public:
    // Room for the largest mesh, made before the first frame so drawing never allocates.
    void reserve(int vertexCount);
    // The coordinates to draw mesh with; valid until the next call. mesh must have no
    // more vertices than reserved.
    const Vector2* texCoords(const ModelMesh& mesh, bool sphereMapped);

private:
    std::vector<Vector2> generated;  // the browser's, one per vertex
};
