#pragma once

#include <string>

#include "runtime/RampCurve.h"

// The script's names of the curves a ramp may follow ("using inout.cubic"): the shape
// words "in", "out" and "inout", a point, then the family.
class CurveName {
public:
    // A named curve (not "bezier" or "catmull", which take numbers).
    static bool find(const std::string& name, Curve& curve);
    // Every name of a curve, "bezier" and "catmull" included.
    static const char* of(Curve curve);
    // The names find() knows, comma-separated, in the order of the Curve values.
    static std::string list();
};
