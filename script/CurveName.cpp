/*
 * Translates between curve names and Curve values through one table whose positions are the enum's
 * values, so the two must be changed together. The curves that take numbers stand at its end,
 * where find() and list() stop short of them.
 */
#include "script/CurveName.h"

namespace {

// Indexed by Curve.
const char* const kNames[] = {
    "linear",       "step",       "smooth",      "smoother",      "in.quad",   "out.quad",
    "inout.quad",   "in.cubic",   "out.cubic",   "inout.cubic",   "in.quart",  "out.quart",
    "inout.quart",  "in.sine",    "out.sine",    "inout.sine",    "in.expo",   "out.expo",
    "inout.expo",   "in.circ",    "out.circ",    "inout.circ",    "in.back",   "out.back",
    "inout.back",   "in.elastic", "out.elastic", "inout.elastic", "in.bounce", "out.bounce",
    "inout.bounce", "bezier",     "catmull"};

constexpr int32_t kCurveCount = static_cast<int32_t>(sizeof kNames / sizeof kNames[0]);

}  // namespace

// The match is exact, case included; curve is left as it was when no name fits.
bool CurveName::find(const std::string& name, Curve& curve) {
    for (int32_t i = 0; i < kNamedCurveCount; ++i) {
        if (name == kNames[i]) {
            curve = static_cast<Curve>(i);
            return true;
        }
    }
    return false;
}

// Goes by the whole table's length, and a value outside it gives "?" instead of a read past the
// end.
const char* CurveName::of(Curve curve) {
    const int32_t index = static_cast<int32_t>(curve);
    return index >= 0 && index < kCurveCount ? kNames[index] : "?";
}

std::string CurveName::list() {
    std::string names;
    for (int32_t i = 0; i < kNamedCurveCount; ++i) {
        if (i > 0) names += ", ";
        names += kNames[i];
    }
    return names;
}
