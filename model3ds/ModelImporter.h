#pragma once

#include <string>
#include <vector>

#include "model3ds/ModelCamera.h"
#include "model3ds/ModelLight.h"
#include "model3ds/ModelMaterial.h"
#include "model3ds/ModelMesh.h"

// The base of model importers: owns the model's cameras, lights, meshes and materials by
// value. References and pointers handed out stay valid until the next LoadFile, Reset or
// the importer's destruction.
class ModelImporter {
public:
    ModelImporter() = default;
    virtual ~ModelImporter() = default;

    // Reads a model file. True when it was read; false leaves a message with the importer's
    // error sink (if any) and nothing on screen.
    virtual bool LoadFile(const std::string& fileName) = 0;
    // Empties meshes, lights and materials; cameras are kept.
    virtual void Reset();

    int MeshCount() const { return static_cast<int>(meshes.size()); }
    int MaterialCount() const { return static_cast<int>(materials.size()); }
    int LightCount() const { return static_cast<int>(lights.size()); }
    int CameraCount() const { return static_cast<int>(cameras.size()); }

    // The i-th object; i must be below the count (not checked).
    const ModelMesh& MeshAt(int i) const { return meshes[i]; }
    const ModelMaterial& MaterialAt(int i) const { return materials[i]; }
    const ModelLight& LightAt(int i) const { return lights[i]; }
    const ModelCamera& CameraAt(int i) const { return cameras[i]; }

    // The first object whose name equals name exactly, or null.
    const ModelMesh* MeshByName(const std::string& name) const;
    const ModelMaterial* MaterialByName(const std::string& name) const;
    const ModelLight* LightByName(const std::string& name) const;

protected:
    std::vector<ModelCamera> cameras;
    std::vector<ModelLight> lights;
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
};
