/*
 * Builds the knot, sphere, gem and ring as indexed triangle meshes computed from a few sizes and
 * counts. A builder first appends its vertices in a fixed order, giving each an anchor point
 * inside the body, then works out the face indices again from that same order. Winding is ignored
 * while faces are added, because the closing call to orientOutwards settles it from the anchors. A
 * change to the vertex order must therefore be matched in the index arithmetic, and a mesh must
 * stay small enough for 16-bit indices.
 */
#include "tools/showgen/MeshShapes.h"

#include <cmath>
#include <utility>

namespace {

constexpr float kPi = 3.14159265f;

struct Vec {
    float x, y, z;
};
Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Vec operator*(Vec a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector comes back unchanged, which avoids a division by zero.
Vec normalize(Vec a) {
    float len = std::sqrt(dot(a, a));
    return len > 0.0f ? a * (1.0f / len) : a;
}

Vec vertexOf(const std::vector<float>& data, size_t i) {
    return {data[3 * i], data[3 * i + 1], data[3 * i + 2]};
}

// Point of the (2, 3) torus knot at parameter t (0..2 pi), lying around the y axis.
Vec knotPoint(float t, float size) {
    // The curve circles the y axis twice while its radius and height swing three times. Before
    // scaling by size, the radius runs between 1 and 3 and the height between -1 and 1.
    float r = 2.0f + std::cos(3.0f * t);
    return Vec{r * std::cos(2.0f * t), -std::sin(3.0f * t), r * std::sin(2.0f * t)} * size;
}

// Quads between two rows of a grid of (columns + 1) vertices per row, as two faces each.
void addGridFaces(ShapeMesh& mesh, uint16_t rowStart, uint16_t nextRowStart, int columns,
                  uint32_t group) {
    for (int i = 0; i < columns; ++i) {
        // With 8 columns, rowStart 0 and nextRowStart 9, column 0 gives a = 0, b = 1, c = 10 and d
        // = 9. The two faces are then (0, 1, 10) and (0, 10, 9), sharing the diagonal from a to c.
        uint16_t a = static_cast<uint16_t>(rowStart + i), b = static_cast<uint16_t>(a + 1);
        uint16_t c = static_cast<uint16_t>(nextRowStart + i + 1), d = static_cast<uint16_t>(c - 1);
        mesh.addFace(a, b, c, group);
        mesh.addFace(a, c, d, group);
    }
}

}  // namespace

// Takes the cross product of two edges as the face normal and compares it with the direction from
// the mean of the three anchors to the face centre. It relies on anchors holding one point per
// vertex, as addVertex ensures.
void MeshShapes::orientOutwards(ShapeMesh& mesh) {
    for (size_t f = 0; f < mesh.faceCount(); ++f) {
        uint16_t* c = &mesh.corners[3 * f];
        Vec a = vertexOf(mesh.positions, c[0]), b = vertexOf(mesh.positions, c[1]);
        Vec d = vertexOf(mesh.positions, c[2]);
        Vec anchor = (vertexOf(mesh.anchors, c[0]) + vertexOf(mesh.anchors, c[1]) +
                      vertexOf(mesh.anchors, c[2])) *
                     (1.0f / 3.0f);
        Vec centre = (a + b + d) * (1.0f / 3.0f);
        // Swapping two corners reverses the winding but leaves the vertices and their uvs alone. A
        // face without area has a zero normal, so the product is 0 and the face stays as it is.
        if (dot(cross(b - a, d - a), centre - anchor) < 0.0f) std::swap(c[1], c[2]);
    }
}

ShapeMesh MeshShapes::torusKnot(float size, float tube, int segments, int sides) {
    ShapeMesh mesh;
    mesh.name = "Knot";
    const Vec up{0.0f, 1.0f, 0.0f};
    // There is one ring more than there are segments. The last ring lies on the first but has u =
    // 12 instead of 0, so the texture does not run backwards across the closing quads. Each ring
    // repeats its first vertex for v in the same way.
    for (int s = 0; s <= segments; ++s) {
        float t = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        Vec centre = knotPoint(t, size);
        // The direction of the curve comes from a central difference: two points just before and
        // just after t.
        Vec tangent = normalize(knotPoint(t + 0.001f, size) - knotPoint(t - 0.001f, size));
        // The knot's tangent never runs along y, so y gives a frame without flips.
        Vec side = normalize(cross(tangent, up));
        // Side and tangent are perpendicular unit vectors, so lift already has length 1. Side and
        // lift span the plane across the curve, which makes tube the radius of the tube.
        Vec lift = cross(side, tangent);
        for (int k = 0; k <= sides; ++k) {
            float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
            Vec p = centre + (side * std::cos(a) + lift * std::sin(a)) * tube;
            // The anchor is the curve point of this ring, not the origin, because parts of the
            // tube's outer surface face the origin.
            mesh.addVertex(p.x, p.y, p.z, 12.0f * static_cast<float>(s) / segments,
                           static_cast<float>(k) / sides, centre.x, centre.y, centre.z);
        }
    }
    for (int s = 0; s < segments; ++s) {
        addGridFaces(mesh, static_cast<uint16_t>(s * (sides + 1)),
                     static_cast<uint16_t>((s + 1) * (sides + 1)), sides, 1);
    }
    orientOutwards(mesh);
    return mesh;
}

ShapeMesh MeshShapes::sphere(float radius, int slices, int stacks) {
    ShapeMesh mesh;
    mesh.name = "Core";
    // Row 0 is the pole at +y and the last row the pole at -y. All vertices of a pole row share
    // one place but differ in u, so one of the two faces in each quad there collapses to no area.
    for (int j = 0; j <= stacks; ++j) {
        float polar = kPi * static_cast<float>(j) / static_cast<float>(stacks);
        for (int i = 0; i <= slices; ++i) {
            float around = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(slices);
            Vec n{std::sin(polar) * std::cos(around), std::cos(polar),
                  std::sin(polar) * std::sin(around)};
            mesh.addVertex(n.x * radius, n.y * radius, n.z * radius, static_cast<float>(i) / slices,
                           1.0f - static_cast<float>(j) / stacks, 0.0f, 0.0f, 0.0f);
        }
    }
    for (int j = 0; j < stacks; ++j) {
        addGridFaces(mesh, static_cast<uint16_t>(j * (slices + 1)),
                     static_cast<uint16_t>((j + 1) * (slices + 1)), slices, 1);
    }
    orientOutwards(mesh);
    return mesh;
}

ShapeMesh MeshShapes::gem(float radius, int sides) {
    ShapeMesh mesh;
    mesh.name = "Gem";
    const float tableY = 0.55f * radius, tableR = 0.6f * radius, apexY = -1.4f * radius;
    // Texture coordinates are a projection along y: x from -radius to radius maps to u from 0 to
    // 1, and z to v likewise. The common anchor lies inside the gem, a little below the girdle.
    auto planar = [&](float x, float y, float z) {
        return mesh.addVertex(x, y, z, 0.5f + 0.5f * x / radius, 0.5f + 0.5f * z / radius, 0.0f,
                              -0.2f * radius, 0.0f);
    };
    uint16_t tableCentre = planar(0.0f, tableY, 0.0f);
    // Index 0 is the table centre. Table corner i then gets index 1 + 2i and girdle corner i gets
    // 2 + 2i, with the apex last; the face loop depends on this interleaving.
    for (int i = 0; i < sides; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
        float b = a + kPi / static_cast<float>(sides);  // the girdle turns half a facet
        planar(tableR * std::cos(a), tableY, tableR * std::sin(a));
        planar(radius * std::cos(b), 0.0f, radius * std::sin(b));
    }
    uint16_t apex = planar(0.0f, apexY, 0.0f);
    for (int i = 0; i < sides; ++i) {
        // The last side wraps to corner 0 instead of using a repeated vertex, since the projected
        // uvs have no seam.
        int next = (i + 1) % sides;
        uint16_t t0 = static_cast<uint16_t>(1 + 2 * i), g0 = static_cast<uint16_t>(2 + 2 * i);
        uint16_t t1 = static_cast<uint16_t>(1 + 2 * next), g1 = static_cast<uint16_t>(2 + 2 * next);
        // The table is one flat group; every crown and pavilion facet gets a value of its own.
        mesh.addFace(tableCentre, t0, t1, 1u);
        // Girdle corner g0 lies half a step between t0 and t1, so the crown alternates between
        // triangles with an edge on the table and triangles with an edge on the girdle. With 8
        // sides the group values are 2 to 9, 10 to 17 and, for the pavilion, 18 to 25.
        mesh.addFace(t0, g0, t1, 2u + static_cast<uint32_t>(i));
        mesh.addFace(t1, g0, g1, 2u + static_cast<uint32_t>(sides + i));
        mesh.addFace(g0, apex, g1, 2u + static_cast<uint32_t>(2 * sides + i));
    }
    orientOutwards(mesh);
    return mesh;
}

ShapeMesh MeshShapes::ring(float radius, float width, float height, int segments) {
    ShapeMesh mesh;
    mesh.name = "Ring";
    // Corners of the cross-section, in order around it: (radial offset, height offset).
    const float corner[4][2] = {
        {-width, -height}, {width, -height}, {width, height}, {-width, height}};
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float c = std::cos(a), sn = std::sin(a);
        // The fifth vertex repeats corner 0 with v = 1, so the last side does not run its texture
        // back to 0.
        for (int k = 0; k <= 4; ++k) {
            const float* q = corner[k % 4];
            float r = radius + q[0];
            // The anchor is the middle of the cross-section, so the inner wall is turned towards
            // the axis and the outer wall away from it.
            mesh.addVertex(r * c, q[1], r * sn, 8.0f * static_cast<float>(s) / segments,
                           static_cast<float>(k) / 4.0f, radius * c, 0.0f, radius * sn);
        }
    }
    for (int s = 0; s < segments; ++s) {
        for (int k = 0; k < 4; ++k) {
            // Each cross-section holds 5 vertices, hence the stride: s = 0 and k = 0 give a = 0, b
            // = 1, c = 6 and d = 5. addGridFaces does not fit here because the group changes with
            // every column. The groups are 1, 2, 4 and 8, so neighbouring sides share vertices but
            // no group bit.
            uint16_t a = static_cast<uint16_t>(s * 5 + k), b = static_cast<uint16_t>(a + 1);
            uint16_t c = static_cast<uint16_t>(b + 5), d = static_cast<uint16_t>(a + 5);
            uint32_t group = 1u << k;  // one smoothing group per side keeps the edges sharp
            mesh.addFace(a, b, c, group);
            mesh.addFace(a, c, d, group);
        }
    }
    orientOutwards(mesh);
    return mesh;
}
