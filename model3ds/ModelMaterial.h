#pragma once

#include <cstdint>

#include "model3ds/ColorRGB.h"
#include "model3ds/MaterialMap.h"
#include "model3ds/ModelObject.h"

// A material of a model. Its id is its position in the importer's material list; meshes
// refer to materials by that id.
class ModelMaterial : public ModelObject {
public:
    std::int32_t Id() const { return id; }
    void SetId(std::int32_t value) { id = value; }

    MaterialMap& Map(MapSlot slot) { return maps[static_cast<int>(slot)]; }
    const MaterialMap& Map(MapSlot slot) const { return maps[static_cast<int>(slot)]; }

    const ColorRGB& Ambient() const { return ambient; }
    void SetAmbient(const ColorRGB& c) { ambient = c; }
    const ColorRGB& Diffuse() const { return diffuse; }
    void SetDiffuse(const ColorRGB& c) { diffuse = c; }
    const ColorRGB& Specular() const { return specular; }
    void SetSpecular(const ColorRGB& c) { specular = c; }

    float Shininess() const { return shininess; }
    float Transparency() const { return transparency; }
    // Both clamp to 0..1; a value that is not a number becomes 0.
    void SetShininess(float value);
    void SetTransparency(float value);

    // 0 wire frame, 1 flat, 2 Gouraud, 3 Phong, 4 metal: the number as stored in the file.
    std::int32_t Shading() const { return shading; }
    void SetShading(std::int32_t value) { shading = value; }

private:
    std::int32_t id = 0;
    MaterialMap maps[kMapSlotCount];
    ColorRGB ambient;
    ColorRGB diffuse;
    ColorRGB specular;
    float shininess = 0.0f;     // 0..1
    float transparency = 0.0f;  // 0..1
    std::int32_t shading = 2;
};
