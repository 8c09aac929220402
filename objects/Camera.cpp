#include "objects/Camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

constexpr int kParameterCount = 13;
const char* const kNames[kParameterCount] = {
    "pos.x", "pos.y", "pos.z", "lookat.x", "lookat.y",  "lookat.z", "up.x",
    "up.y",  "up.z",  "fovy",  "aspect",   "clip.near", "clip.far"};
const float kDefaults[kParameterCount] = {0.0f, 0.0f, 1.0f,  0.0f,        0.0f, 0.0f,   0.0f,
                                          1.0f, 0.0f, 60.0f, 4.0f / 3.0f, 0.1f, 5000.0f};

}  // namespace

bool Camera::init(ObjectServices&, int, const char**) {
    return true;
}

void Camera::render(bool) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fovy, aspect, clipNear, clipFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(posX, posY, posZ, lookatX, lookatY, lookatZ, upX, upY, upZ);
}

void Camera::update(int) {}

void Camera::setParameter(int index, float value) {
    float* const fields[kParameterCount] = {&posX,    &posY,     &posZ,   &lookatX, &lookatY,
                                            &lookatZ, &upX,      &upY,    &upZ,     &fovy,
                                            &aspect,  &clipNear, &clipFar};
    if (index < 0 || index >= kParameterCount) return;
    *fields[index] = value;
}

ParameterList Camera::parameters() const {
    return ParameterList{kParameterCount, kNames, kDefaults, 0};
}

ParameterList Camera::namedValues() const {
    return ParameterList{};
}
