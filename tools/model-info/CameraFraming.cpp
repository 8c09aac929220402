#include "tools/model-info/CameraFraming.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The nearest face fills at most 1 / kMargin of the view's height or width.
constexpr double kMargin = 1.1;
// A box with no width or height (a point, or a line along z) fits at any distance; it is
// shown from one unit in front, like the default camera.
constexpr double kPointDistance = 1.0;

}  // namespace

CameraFraming CameraFraming::Around(const BoundingBox& box, double aspect) {
    const Vector3 centre = box.Centre();
    const Vector3 size = box.Size();
    const double halfX = size.x / 2.0;
    const double halfY = size.y / 2.0;
    const double halfZ = size.z / 2.0;
    const double tanHalfFovy = std::tan(kFovyDegrees / 2.0 * kPi / 180.0);
    const double tanHalfFovx = tanHalfFovy * aspect;
    // The face nearest the camera is the widest part of the box's outline on screen.
    const double toFrontFace = kMargin * std::max(halfY / tanHalfFovy, halfX / tanHalfFovx);

    CameraFraming framing;
    framing.distance = halfZ + (toFrontFace > 0.0 ? toFrontFace : kPointDistance);
    framing.lookat = centre;
    framing.position = {centre.x, centre.y, static_cast<float>(centre.z + framing.distance)};
    const double nearest = framing.distance - halfZ;
    const double farthest = framing.distance + halfZ;
    if (nearest <= kDefaultNear) framing.clipNear = nearest / 2.0;
    if (farthest >= kDefaultFar) framing.clipFar = std::ceil(farthest * kMargin);
    return framing;
}
