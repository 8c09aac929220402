#pragma once

#include "objects/SceneObject.h"

// Sets the perspective projection and the view for the objects drawn after it in the
// same pipe; draws nothing itself.
class Camera : public SceneObject {
public:
    Camera();
    // Ignores its argument words; always true. Takes the show's aspect as the default
    // of "aspect".
    bool init(ObjectServices& services, int argc, const char** argv) override;
    // Replaces both matrices, leaving the modelview matrix selected.
    void render(bool intoBuffer) override;
    // The matrices are all a camera hands on: the same as render.
    void renderUnseen(bool intoBuffer) override { render(intoBuffer); }
    void update(int elapsedMs) override;
    void setParameter(int index, float value) override;
    ParameterList parameters() const override;
    ParameterList namedValues() const override;

private:
    // Thirteen values in parameter order: pos, lookat, up, fovy (degrees, vertical),
    // aspect, clip.near, clip.far.
    float posX = 0.0f;
    float posY = 0.0f;
    float posZ = 1.0f;
    float lookatX = 0.0f;
    float lookatY = 0.0f;
    float lookatZ = 0.0f;
    float upX = 0.0f;
    float upY = 1.0f;
    float upZ = 0.0f;
    float fovy = 60.0f;
    float aspect = 4.0f / 3.0f;
    float clipNear = 0.1f;
    float clipFar = 5000.0f;
    float defaults[13];  // what parameters() hands out, in parameter order
};
