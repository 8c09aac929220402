#include "check/OutOfView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "check/ShowFacts.h"
#include "runtime/Demo.h"

namespace {

// The layer's view: 100 units from the centre to either side, the height by the aspect.
const double kViewHalfWidth = 100.0;
const double kPi = 3.14159265358979323846;
// Samples between two changes of a layer's tracks: a ramp passes through the view in
// between only when it is faster than a tenth of its own length.
const int kSamplesBetweenChanges = 16;
const char* const kPlaceParameters[] = {"pos.x", "pos.y", "zoom", "zoom.y", "rotate"};

// Where a layer's quad lies against the view at one time.
struct Sight {
    bool inView = true;
    bool aboveOrBelow = false;  // wholly beyond the view's top or bottom edge
};

std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

class LayerPlace {
public:
    LayerPlace(const ShowFacts& facts, int layer) : facts(facts), layer(layer) {}

    // Whether any part of the quad lies in the view at that time. A quad of no size draws
    // nothing anywhere and counts as in view: it is not misplaced.
    Sight sightAt(uint32_t timeMs) const {
        const double aspect = viewAspect(facts);
        const double zoom = value("zoom", timeMs);
        const double halfWidth = std::fabs(zoom);
        const double halfHeight = std::fabs(zoom * aspect + value("zoom.y", timeMs));
        if (halfWidth == 0.0 || halfHeight == 0.0) return Sight{};
        const double angle = value("rotate", timeMs) * kPi / 180.0;
        const double c = std::fabs(std::cos(angle));
        const double s = std::fabs(std::sin(angle));
        const double reachX = halfWidth * c + halfHeight * s;
        const double reachY = halfWidth * s + halfHeight * c;
        const double viewHalfHeight = kViewHalfWidth * aspect;
        const double x = value("pos.x", timeMs);
        const double y = value("pos.y", timeMs);
        // A value that is not a number draws nowhere a check can tell.
        if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(reachX + reachY))) {
            return Sight{};
        }
        Sight sight;
        sight.aboveOrBelow = !(y - reachY < viewHalfHeight && y + reachY > -viewHalfHeight);
        sight.inView =
            x - reachX < kViewHalfWidth && x + reachX > -kViewHalfWidth && !sight.aboveOrBelow;
        return sight;
    }

    // Height over width of the view, the show's own.
    static double viewAspect(const ShowFacts& facts) {
        return static_cast<double>(facts.display.height) / static_cast<double>(facts.display.width);
    }

    // The line that keyed the first of the place's parameters, at that time, that is not
    // at its start value; 0 when none is keyed.
    int32_t placeLine(uint32_t timeMs) const {
        for (const char* parameter : kPlaceParameters) {
            const int32_t line = facts.lineOfValue(layer, parameter, timeMs);
            if (line > 0) return line;
        }
        return 0;
    }

private:
    double value(const char* parameter, uint32_t timeMs) const {
        return facts.valueAt(layer, parameter, timeMs);
    }

    const ShowFacts& facts;
    int layer;
};

bool enabledAnywhereAt(const ShowFacts& facts, int layer, uint32_t timeMs) {
    for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
        if (facts.enabledAt(pipe, layer, timeMs)) return true;
    }
    return false;
}

bool captures(const ShowFacts& facts, int layer) {
    const FloatTrack* track = facts.track(layer, "renderToBuffer");
    for (int32_t i = 0; track != nullptr && i < track->count(); ++i) {
        if (track->keyAt(i).value != 0.0f) return true;
    }
    return false;
}

std::vector<uint32_t> sampleTimes(const ShowFacts& facts, int layer) {
    std::vector<const FloatTrack*> values;
    for (const char* parameter : kPlaceParameters) values.push_back(facts.track(layer, parameter));
    std::vector<const StepTrack*> steps;
    for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
        steps.push_back(&facts.show.enableTrack(pipe, layer));
    }
    return facts.sampleTimes(facts.changeTimes(values, steps), kSamplesBetweenChanges);
}

// "200 wide from -100 to 100", and the height at the show's aspect when the layer lies
// above or below the view, where the width alone says nothing of the edge it is beyond.
std::string viewSize(double aspect, bool withHeight) {
    const std::string size = numberText(2.0 * kViewHalfWidth) + " wide from " +
                             numberText(-kViewHalfWidth) + " to " + numberText(kViewHalfWidth);
    if (!withHeight) return size;
    const double half = kViewHalfWidth * aspect;
    return size + " and " + numberText(2.0 * half) + " high from " + numberText(-half) + " to " +
           numberText(half);
}

}  // namespace

std::vector<std::string> outOfViewWarnings(const ShowFacts& facts) {
    std::vector<std::string> warnings;
    for (size_t i = 0; i < facts.objects.size(); ++i) {
        const int layer = static_cast<int>(i);
        if (!facts.isLayer(layer) || !facts.objects[i].firstOfItsName || captures(facts, layer)) {
            continue;
        }
        const LayerPlace place(facts, layer);
        uint32_t firstEnabled = 0;
        bool aboveOrBelow = false;
        const auto inView = [&](uint32_t t) {
            const Sight sight = place.sightAt(t);
            aboveOrBelow = aboveOrBelow || sight.aboveOrBelow;
            return sight.inView;
        };
        if (!outOfViewWheneverEnabled(
                sampleTimes(facts, layer),
                [&](uint32_t t) { return enabledAnywhereAt(facts, layer, t); }, inView,
                firstEnabled)) {
            continue;
        }
        warnings.push_back(warningAt(
            facts.file(), place.placeLine(firstEnabled),
            "layer '" + facts.objects[i].name +
                "' lies wholly outside the view whenever it is enabled, so it draws nothing: "
                "pos and zoom are in view units, the view is " +
                viewSize(LayerPlace::viewAspect(facts), aboveOrBelow)));
    }
    return warnings;
}
