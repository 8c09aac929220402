#include "model3ds/ModelMaterial.h"

namespace {
float ClampUnit(float value) {
    // Written so that a value that is not a number fails both comparisons and becomes 0.
    if (!(value >= 0.0f)) return 0.0f;
    return value > 1.0f ? 1.0f : value;
}
}  // namespace

void ModelMaterial::SetShininess(float value) {
    shininess = ClampUnit(value);
}

void ModelMaterial::SetTransparency(float value) {
    transparency = ClampUnit(value);
}
