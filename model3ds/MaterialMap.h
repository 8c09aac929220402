#pragma once

// The slots of a material's maps, in the order the material stores them.
enum class MapSlot : int {
    Texture1 = 0,    // chunk 0xA200; its file name names the image the mesh is drawn with
    Texture2 = 1,    // 0xA33A
    Opacity = 2,     // 0xA210
    Reflection = 3,  // 0xA220
    Bump = 4,        // 0xA230
    Specular = 5,    // 0xA204
};

constexpr int kMapSlotCount = 6;

// One texture map of a material.
struct MaterialMap {
    float strength = 0.0f;    // 0..1 nominally, not clamped
    char fileName[256] = {};  // zero-terminated, as stored in the file; empty when none
    float scaleU = 1.0f;
    float scaleV = 1.0f;
    float offsetU = 0.0f;
    float offsetV = 0.0f;
    float rotation = 0.0f;
};
