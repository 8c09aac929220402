#pragma once

#include <cstddef>
#include <cstdint>

#include "model3ds/Vector3.h"

// The material id of a face that no material group names, and the id that
// ModelMesh::MaterialIdAt returns for a mesh without material groups.
constexpr std::uint32_t kNoMaterialId = 0xFFFFFFFFu;

// One face as read from the file, with the vectors the finishing steps derive from it.
struct ModelFace {
    std::uint16_t a = 0;  // corners, counter-clockwise seen from the front
    std::uint16_t b = 0;
    std::uint16_t c = 0;
    std::uint32_t smoothingGroup = 1;  // compared as a whole number, not by bits
    Vector3 normal;                    // unit face normal
    Vector3 tangent;                   // change of position per unit of u
    Vector3 binormal;                  // change of position per unit of v
    std::uint32_t materialId = kNoMaterialId;
};

static_assert(offsetof(ModelFace, smoothingGroup) == 8, "corners, then smoothing group");
static_assert(offsetof(ModelFace, normal) == 12 && offsetof(ModelFace, tangent) == 24 &&
                  offsetof(ModelFace, binormal) == 36 && offsetof(ModelFace, materialId) == 48,
              "fields in declaration order");
static_assert(sizeof(ModelFace) == 52, "no trailing padding");
