/*
 * Holds thirteen view values, set by index, and loads them as OpenGL projection and modelview
 * matrices on each render. The name table, the default table and the pointer list in setParameter
 * share one order, so a new parameter needs the same position in all three, and kAspect must
 * follow if "aspect" moves.
 */
#include "objects/Camera.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "objects/ObjectServices.h"

namespace {

constexpr int kParameterCount = 13;
const char* const kNames[kParameterCount] = {
    "pos.x", "pos.y", "pos.z", "lookat.x", "lookat.y",  "lookat.z", "up.x",
    "up.y",  "up.z",  "fovy",  "aspect",   "clip.near", "clip.far"};
const float kDefaults[kParameterCount] = {0.0f, 0.0f, 1.0f,  0.0f,        0.0f, 0.0f,   0.0f,
                                          1.0f, 0.0f, 60.0f, 4.0f / 3.0f, 0.1f, 5000.0f};
constexpr int kAspect = 10;

}  // namespace

Camera::Camera() {
    static_assert(sizeof defaults == sizeof kDefaults, "one default per parameter");
    std::copy(kDefaults, kDefaults + kParameterCount, defaults);
}

bool Camera::init(ObjectServices& services, int, const char**) {
    // The default aspect is the show's: an 800 x 600 show keeps 4/3 exactly.
    const ShowSize size = services.showSize();
    // A size without width or height keeps the built-in 4/3 and avoids dividing by zero. Only the
    // default changes here; the aspect used by render changes through setParameter.
    if (size.width > 0 && size.height > 0) {
        defaults[kAspect] = static_cast<float>(size.width) / static_cast<float>(size.height);
    }
    return true;
}

void Camera::render(bool) {
    glMatrixMode(GL_PROJECTION);
    // gluPerspective and gluLookAt multiply onto the current matrix, so each needs an identity
    // first or frames would accumulate.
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
    return ParameterList{kParameterCount, kNames, defaults, 0};
}

ParameterList Camera::namedValues() const {
    return ParameterList{};
}
