#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One triangle mesh as it goes into a 3DS file: positions, mapping coordinates, faces with
// their smoothing-group values, and the one material that all its faces use.
struct ShapeMesh {
    std::string name;                 // at most 10 characters, as 3D Studio names go
    std::string material;             // name of a ShapeMaterial of the same model
    std::vector<float> positions;     // x, y, z per vertex; y is up in the show
    std::vector<float> uvs;           // u, v per vertex
    std::vector<float> anchors;       // x, y, z per vertex: a point the surface faces away from
    std::vector<uint16_t> corners;    // a, b, c per face, counter-clockwise from the front
    std::vector<uint32_t> smoothing;  // smoothing-group value per face

    size_t vertexCount() const { return positions.size() / 3; }
    size_t faceCount() const { return corners.size() / 3; }

    // Adds a vertex and returns its index; `ax`..`az` is the point it faces away from.
    uint16_t addVertex(float x, float y, float z, float u, float v, float ax, float ay, float az) {
        positions.insert(positions.end(), {x, y, z});
        uvs.insert(uvs.end(), {u, v});
        anchors.insert(anchors.end(), {ax, ay, az});
        return static_cast<uint16_t>(vertexCount() - 1);
    }

    void addFace(uint16_t a, uint16_t b, uint16_t c, uint32_t group) {
        corners.insert(corners.end(), {a, b, c});
        smoothing.push_back(group);
    }
};

// A material as it goes into a 3DS file. Colours are bytes; percentages 0..100.
struct ShapeMaterial {
    std::string name;  // at most 19 characters
    uint8_t ambient[3] = {0, 0, 0};
    uint8_t diffuse[3] = {200, 200, 200};
    uint8_t specular[3] = {255, 255, 255};
    int16_t shininess = 40;
    std::string textureFile;  // first texture map; at most 19 characters
    bool reflection = false;  // add an automatic reflection map
};
