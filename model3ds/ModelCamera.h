/*
 * Holds one camera's viewpoint, aim, roll, field of view and clipping distances, keeping each
 * value as set, without range checks.
 */
#pragma once

#include "model3ds/ModelObject.h"
#include "model3ds/Vector3.h"

// A camera of a model.
class ModelCamera : public ModelObject {
public:
    const Vector3& Position() const { return position; }
    void SetPosition(const Vector3& v) { position = v; }
    const Vector3& Target() const { return target; }
    void SetTarget(const Vector3& v) { target = v; }
    float Bank() const { return bank; }  // roll, as stored in the file
    void SetBank(float value) { bank = value; }
    float Fov() const { return fov; }  // degrees
    void SetFov(float value) { fov = value; }
    float NearPlane() const { return nearPlane; }
    void SetNearPlane(float value) { nearPlane = value; }
    float FarPlane() const { return farPlane; }
    void SetFarPlane(float value) { farPlane = value; }

private:
    Vector3 position;
    Vector3 target;
    float bank = 0.0f;
    // Stays when the file's lens is 0; otherwise 2400 / lens replaces it, so a 50 mm lens gives 48
    // degrees.
    float fov = 80.0f;
    // Both distances keep these defaults unless the camera chunk holds a ranges sub-chunk.
    float nearPlane = 10.0f;
    float farPlane = 10000.0f;
};
