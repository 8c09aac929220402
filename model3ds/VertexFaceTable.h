#pragma once

#include <cstdint>
#include <vector>

#include "model3ds/ModelFace.h"

// For every vertex, the faces that use it: faces in index order, a face listed once per
// corner naming the vertex (corners a, b, c in that order). Kept as two flat arrays so
// building it is linear in vertices plus faces. Corners must be below the vertex count.
class VertexFaceTable {
public:
    void Build(const std::vector<ModelFace>& faces, int vertexCount);

    int FirstEntry(int vertex) const { return static_cast<int>(offsets[vertex]); }
    int EntryCount(int vertex) const {
        return static_cast<int>(offsets[vertex + 1] - offsets[vertex]);
    }
    // Face index of entry e (entries of one vertex are contiguous).
    std::uint32_t FaceOf(int entry) const { return entries[entry]; }

private:
    std::vector<std::uint32_t> offsets;  // vertexCount + 1 prefix sums
    std::vector<std::uint32_t> entries;  // three per face
};
