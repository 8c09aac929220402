#include "objects/MeshTransform.h"

namespace {

// Field order of a transform group, the order in which its parameters are numbered.
constexpr float MeshTransform::*kFields[MeshTransform::kFieldCount] = {
    &MeshTransform::rotateX, &MeshTransform::rotateY, &MeshTransform::rotateZ,
    &MeshTransform::posX,    &MeshTransform::posY,    &MeshTransform::posZ,
    &MeshTransform::scale,   &MeshTransform::scaleX,  &MeshTransform::scaleY,
    &MeshTransform::scaleZ,
};

}  // namespace

void MeshTransform::setField(int field, float value) {
    if (field < 0 || field >= kFieldCount) return;
    this->*kFields[field] = value;
}
