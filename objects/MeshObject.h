#pragma once

#include "objects/SceneObject.h"

// A 3DS model drawn with vertex arrays under one light.
// (Placeholder until the model work lands: refuses every declaration.)
class MeshObject : public SceneObject {
public:
    bool init(ObjectServices& services, int argc, const char** argv) override;
    void render(bool intoBuffer) override;
    void update(int elapsedMs) override;
    void setParameter(int index, float value) override;
    ParameterList parameters() const override;
    ParameterList namedValues() const override;
};
