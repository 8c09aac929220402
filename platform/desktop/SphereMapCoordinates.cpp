#include "platform/SphereMapCoordinates.h"

#include "model3ds/ModelMesh.h"

void SphereMapCoordinates::reserve(int) {}

// Generation takes the place of the mesh's own coordinates where it is switched on.
const Vector2* SphereMapCoordinates::texCoords(const ModelMesh& mesh, bool) {
    return &mesh.UvAt(0);
}
