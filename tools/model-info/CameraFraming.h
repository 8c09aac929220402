#pragma once

#include "model3ds/Vector3.h"
#include "tools/model-info/BoundingBox.h"

// Where a camera with the engine's default view (60 degrees high, the show's aspect,
// looking along -z with y up) shows a whole box: straight in front of its centre, far
// enough back that the face nearest the camera fits the view, both its height and its
// width, with a tenth to spare. The near and far planes are given too; they differ from
// the camera's defaults only when the box needs it.
struct CameraFraming {
    static constexpr double kFovyDegrees = 60.0;
    static constexpr double kDefaultAspect = 4.0 / 3.0;  // a show of the default 800 x 600
    static constexpr double kDefaultNear = 0.1;
    static constexpr double kDefaultFar = 5000.0;

    double distance = 0.0;  // from the box's centre to the camera
    Vector3 position;       // "pos.x", "pos.y", "pos.z"
    Vector3 lookat;         // "lookat.x", "lookat.y", "lookat.z": the box's centre
    double clipNear = kDefaultNear;
    double clipFar = kDefaultFar;

    // box must not be empty; aspect is the view's width over its height.
    static CameraFraming Around(const BoundingBox& box, double aspect = kDefaultAspect);
};
