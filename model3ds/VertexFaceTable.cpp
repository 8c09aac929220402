/*
 * Groups face indices by vertex with a counting sort: counts the corners, sums the counts into
 * start offsets, then puts each face into its slots.
 */
#include "model3ds/VertexFaceTable.h"

void VertexFaceTable::Build(const std::vector<ModelFace>& faces, int vertexCount) {
    offsets.assign(static_cast<std::size_t>(vertexCount) + 1, 0);
    for (const ModelFace& f : faces) {
        ++offsets[f.a + 1u];
        ++offsets[f.b + 1u];
        ++offsets[f.c + 1u];
    }
    for (int v = 0; v < vertexCount; ++v) offsets[v + 1] += offsets[v];

    entries.resize(faces.size() * 3);
    // Separate cursors advance during filling, so offsets still holds the starts.
    std::vector<std::uint32_t> next(offsets.begin(), offsets.end() - 1);
    for (std::uint32_t i = 0; i < faces.size(); ++i) {
        entries[next[faces[i].a]++] = i;
        entries[next[faces[i].b]++] = i;
        entries[next[faces[i].c]++] = i;
    }
}
