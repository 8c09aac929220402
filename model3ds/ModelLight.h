#pragma once

#include "model3ds/ColorRGB.h"
#include "model3ds/ModelObject.h"
#include "model3ds/Vector3.h"

// A light of a model. Target, hotspot and falloff come only from a spotlight chunk; an
// omni light keeps target (0, 0, 0), hotspot 0 and falloff 0.
class ModelLight : public ModelObject {
public:
    const Vector3& Position() const { return position; }
    void SetPosition(const Vector3& v) { position = v; }
    const ColorRGB& Color() const { return color; }
    void SetColor(const ColorRGB& c) { color = c; }
    const Vector3& Target() const { return target; }
    void SetTarget(const Vector3& v) { target = v; }
    float Hotspot() const { return hotspot; }  // degrees
    void SetHotspot(float value) { hotspot = value; }
    float Falloff() const { return falloff; }  // degrees
    void SetFalloff(float value) { falloff = value; }
    float OuterRange() const { return outerRange; }
    void SetOuterRange(float value) { outerRange = value; }
    float InnerRange() const { return innerRange; }
    void SetInnerRange(float value) { innerRange = value; }

private:
    Vector3 position;
    ColorRGB color;
    Vector3 target;
    float hotspot = 0.0f;
    float falloff = 0.0f;
    float outerRange = 1000.0f;
    float innerRange = 100.0f;
};
