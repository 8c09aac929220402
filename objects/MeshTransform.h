#pragma once

// Where a whole model or one of its meshes sits: the ten values of a transform
// parameter group, in parameter order. Rotations are in degrees.
struct MeshTransform {
    static constexpr int kFieldCount = 10;

    float rotateX = 0.0f;
    float rotateY = 0.0f;
    float rotateZ = 0.0f;
    float posX = 0.0f;
    float posY = 0.0f;
    float posZ = 0.0f;
    float scale = 1.0f;  // multiplies the three axis scales
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float scaleZ = 1.0f;
    // The point, in the file's coordinates, that the rotations and scales turn about; its
    // own parameter group ("pivot.x" ...), numbered after the materials'.
    float pivot[3] = {0.0f, 0.0f, 0.0f};

    // Stores field number field (0 rotateX ... 9 scaleZ); other numbers change nothing.
    void setField(int field, float value);
};
