#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model3ds/Importer3DS.h"
#include "objects/MaterialFlags.h"
#include "objects/MeshTransform.h"
#include "objects/SceneObject.h"
#include "platform/SphereMapCoordinates.h"
#include "resources/ImageRecord.h"

// A 3DS model drawn straight from the loader's arrays under one fixed light. The whole
// model and each mesh can be moved, turned and scaled, and each material's texturing
// switched, by parameters; meshes and materials are numbered by their place in the file.
class MeshObject : public SceneObject {
public:
    // One argument word, the model's file name. False after the usage message or when the
    // file cannot be loaded. Looks up the texture of each material that has a texture map
    // among the declared images.
    bool init(ObjectServices& services, int argc, const char** argv) override;
    // Draws every mesh in the view that an earlier camera of the pipe set up. Leaves the
    // lighting and texturing state as it set it, and the matrices as it found them.
    void render(bool intoBuffer) override;
    // Nothing: a model restores the matrices, and the runtime resets the state it sets.
    void renderUnseen(bool) override {}
    void update(int elapsedMs) override;
    void setParameter(int index, float value) override;
    // Ten object transform values, ten per mesh, two per material, then the three of the
    // model's pivot and three per mesh for the meshes' pivots; no size limit.
    ParameterList parameters() const override;
    ParameterList namedValues() const override;

private:
    // What drawing needs to know of a mesh, worked out once when the model is loaded.
    struct MeshDraw {
        int material = -1;      // index into textures and materialFlags; -1 draws untextured
        bool drawable = false;  // has triangles, all of whose corners name a vertex
    };

    void findTextures(ObjectServices& services);
    void addMeshParameters(int mesh);
    void addMaterialParameters(int material);
    void addPivotParameters();
    void planMeshes();
    void buildParameterTable();
    void setUpLight() const;
    void drawMesh(int mesh) const;
    void applyTransform(const MeshTransform& t) const;
    void applyMaterial(int material) const;

    Importer3DS model;
    MeshTransform objectTransform;
    std::vector<ImageRecord> textures;        // one per material, in material order
    std::vector<std::string> parameterNames;  // the names from index 10 on
    int32_t parameterCount = 0;               // 10 + the generated names once loaded
    int32_t firstMaterialParameter = MeshTransform::kFieldCount;
    int32_t firstPivotParameter = MeshTransform::kFieldCount;
    std::vector<MeshTransform> meshTransforms;  // one per mesh, in mesh order
    std::vector<MaterialFlags> materialFlags;   // one per material, in material order

    std::vector<float> parameterDefaults;  // parameterCount entries
    std::vector<const char*> nameTable;    // parameterCount entries; points into names
    std::vector<MeshDraw> meshDraws;       // one per mesh
    mutable SphereMapCoordinates texCoords;
};
