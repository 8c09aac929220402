#include "objects/MeshObject.h"

bool MeshObject::init(ObjectServices&, int, const char**) { return false; }
void MeshObject::render(bool) {}
void MeshObject::update(int) {}
void MeshObject::setParameter(int, float) {}
ParameterList MeshObject::parameters() const { return ParameterList{}; }
ParameterList MeshObject::namedValues() const { return ParameterList{}; }
