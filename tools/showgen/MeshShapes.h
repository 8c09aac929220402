#pragma once

#include "tools/showgen/ShapeMesh.h"

// Builds the show's model meshes. Every builder orients its faces outwards and sets smoothing
// groups so that round surfaces shade smoothly and edges stay sharp.
class MeshShapes {
public:
    // A (2, 3) torus knot: a tube of `sides` around a closed curve of `segments`.
    static ShapeMesh torusKnot(float size, float tube, int segments, int sides);
    // A sphere of `slices` around and `stacks` from pole to pole, smoothed all over.
    static ShapeMesh sphere(float radius, int slices, int stacks);
    // A cut gem: table, crown and pavilion, every facet in its own smoothing group.
    static ShapeMesh gem(float radius, int sides);
    // A flat band of square cross-section: smooth around, sharp on its four edges.
    static ShapeMesh ring(float radius, float width, float height, int segments);

    // Turns every face whose normal points towards its vertices' anchors the other way.
    static void orientOutwards(ShapeMesh& mesh);
};
