/*
 * Empties the model's lists and finds objects in them by exact name with a linear search.
 */
#include "model3ds/ModelImporter.h"

namespace {
// Among duplicate names the earliest entry wins. The result points into the vector, so growing or
// clearing the list invalidates it.
template <class T>
const T* FirstNamed(const std::vector<T>& list, const std::string& name) {
    for (const T& object : list) {
        if (object.Name() == name) return &object;
    }
    return nullptr;
}
}  // namespace

// Leaves cameras alone, so they accumulate across loads.
void ModelImporter::Reset() {
    meshes.clear();
    lights.clear();
    materials.clear();
}

const ModelMesh* ModelImporter::MeshByName(const std::string& name) const {
    return FirstNamed(meshes, name);
}

const ModelMaterial* ModelImporter::MaterialByName(const std::string& name) const {
    return FirstNamed(materials, name);
}

const ModelLight* ModelImporter::LightByName(const std::string& name) const {
    return FirstNamed(lights, name);
}
