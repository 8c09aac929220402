#pragma once

#include <string>

#include "model3ds/ModelMesh.h"

// Generated models for the benchmarks: wavy grids with mapping coordinates and bands of
// smoothing groups, so that loading splits vertices as real models do.
class GridModel {
public:
    // A grid mesh of about faceCount faces (at most 65535 vertices), as the reader leaves
    // it: not yet finished.
    static ModelMesh Mesh(int faceCount);
    // Writes a 3DS file of meshCount grids of facesPerMesh faces each; returns its path.
    static std::string WriteFile(int meshCount, int facesPerMesh);
};
