/*
 * Generates wavy test grids and delivers them either as a ModelMesh in memory or as a 3DS file on
 * disk. Both ways go through BuildGrid, so equal face counts give the same geometry. Mesh copies
 * the arrays across element by element, while WriteFile hands the grids to BuildFile and saves the
 * bytes.
 */
#include "bench/model3ds/GridModel.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tests/model3ds/TestModelFile.h"

namespace {
// Rows of quads whose smoothing group changes every kBandRows rows.
constexpr int kBandRows = 25;

struct Grid {
    int columns;
    int rows;
};

// Makes about twice as many rows as columns. 62500 faces are 31250 quads, so 125 columns by 250
// rows. Rounding down can lose a few faces: 1000 gives 15 by 33 quads, which is 990 faces.
Grid GridFor(int faceCount) {
    const int quads = faceCount / 2;
    int columns = static_cast<int>(std::sqrt(quads / 2.0));
    if (columns < 1) columns = 1;
    return {columns, quads / columns};
}

TestMesh BuildGrid(int faceCount, const std::string& name) {
    const Grid g = GridFor(faceCount);
    TestMesh mesh;
    mesh.name = name;
    for (int j = 0; j <= g.rows; ++j) {
        for (int i = 0; i <= g.columns; ++i) {
            const float x = static_cast<float>(i);
            const float y = static_cast<float>(j);
            mesh.vertices.push_back({x, y, std::sin(0.3f * x) * std::cos(0.2f * y)});
            mesh.uvs.push_back({x / g.columns, y / g.rows});
        }
    }
    // A row has one vertex more than it has quads, so the vertex above v is v + stride. Indices
    // are 16 bits wide, which limits a grid to the range they can address.
    const int stride = g.columns + 1;
    for (int j = 0; j < g.rows; ++j) {
        for (int i = 0; i < g.columns; ++i) {
            const auto v = static_cast<std::uint16_t>(j * stride + i);
            const auto up = static_cast<std::uint16_t>(v + stride);
            // Both triangles share the diagonal from v to up + 1 and have the same winding. With
            // stride 126, row 1 and column 2 give (128, 129, 255) and (128, 255, 254).
            mesh.faces.push_back(
                {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(up + 1)});
            mesh.faces.push_back({v, static_cast<std::uint16_t>(up + 1), up});
            // Rows 0 to 24 get group 1, rows 25 to 49 group 2, rows 50 to 74 group 4, then 1
            // again. Neighbouring bands share no bit, so the vertices on their border belong to
            // two groups.
            const std::uint32_t group = 1u << ((j / kBandRows) % 3);
            mesh.smoothing.push_back(group);
            mesh.smoothing.push_back(group);
        }
    }
    return mesh;
}
}  // namespace

ModelMesh GridModel::Mesh(int faceCount) {
    const TestMesh grid = BuildGrid(faceCount, "Grid");
    ModelMesh mesh;
    mesh.ResizeVertices(static_cast<int>(grid.vertices.size()));
    for (int v = 0; v < mesh.VertexCount(); ++v) {
        mesh.SetVertex(v, {grid.vertices[v][0], grid.vertices[v][1], grid.vertices[v][2], 1.0f});
        mesh.SetUv(v, {grid.uvs[v][0], grid.uvs[v][1]});
    }
    mesh.ResizeFaces(static_cast<int>(grid.faces.size()));
    for (int f = 0; f < mesh.TriangleCount(); ++f) {
        ModelFace face;
        face.a = grid.faces[f].a;
        face.b = grid.faces[f].b;
        face.c = grid.faces[f].c;
        face.smoothingGroup = grid.smoothing[f];
        mesh.SetFace(f, face);
    }
    return mesh;
}

std::string GridModel::WriteFile(int meshCount, int facesPerMesh) {
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("vesk-grid-" + std::to_string(meshCount) + "x" + std::to_string(facesPerMesh) + ".3ds"))
            .string();
    std::vector<TestMesh> meshes;
    for (int i = 0; i < meshCount; ++i) {
        meshes.push_back(BuildGrid(facesPerMesh, "Grid" + std::to_string(i)));
    }
    const std::vector<unsigned char> bytes = BuildFile(meshes, {});
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // An empty path tells the caller that the file could not be created.
    if (file == nullptr) return "";
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return path;
}
