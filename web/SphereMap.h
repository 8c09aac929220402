#pragma once

#include <vector>

#include "model3ds/Vector2.h"

class ModelMesh;

// Sphere-map texture coordinates worked out on the CPU, for the browser: WebGL has no
// texture-coordinate generation, and Emscripten's GL emulation throws on glTexGeni. The
// coordinates are those OpenGL's GL_SPHERE_MAP generates, for the modelview matrix in
// force, so a sphere-mapped mesh looks as it does natively.
class SphereMap {
public:
    // Room for the largest mesh, made before the first frame so drawing never allocates.
    void reserve(int vertexCount);
    // The coordinates of every vertex of mesh under the current modelview matrix; valid
    // until the next call. mesh must have no more vertices than reserved.
    const Vector2* generate(const ModelMesh& mesh);

private:
    std::vector<Vector2> coordinates;
};
