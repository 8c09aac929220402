#include "runtime/FloatTrack.h"

#include <algorithm>
#include <cmath>

#include "runtime/Easing.h"
#include "runtime/KeySearch.h"
#include "runtime/MusicLevels.h"
#include "runtime/TimeOrder.h"

FloatTrack::FloatTrack() {
    addKey(0, 0.0f);
}

bool FloatTrack::addKey(uint32_t timeMs, float value) {
    if (!isInTimeOrder(lastKeyTime, timeMs)) {
        reportTimeOrder();
        return false;
    }
    keys.push_back(FloatKey{timeMs, value, 0, 0.0f});
    lastKeyValue = value;
    lastKeyTime = timeMs;
    return true;
}

bool FloatTrack::addRamp(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue) {
    if (!addKey(fromMs, fromValue)) return false;
    // The span is signed so a ramp "backwards" gets a negative slope rather than a tiny
    // positive one, and wide enough that a ramp longer than 2^31 ms keeps its sign. Equal
    // times make a jump whose slope is never read. A slope that is no finite float (a
    // ramp between huge or infinite values) would sample as NaN; it becomes a jump too.
    const int64_t span = static_cast<int64_t>(toMs) - static_cast<int64_t>(fromMs);
    const double slope =
        span != 0 ? (static_cast<double>(toValue) - fromValue) / static_cast<double>(span) : 0.0;
    const float storedSlope = static_cast<float>(slope);
    keys.back().slope = std::isfinite(storedSlope) ? storedSlope : 0.0f;
    endRamp(toMs, toValue);
    return true;
}

void FloatTrack::endRamp(uint32_t toMs, float toValue) {
    keys.push_back(FloatKey{toMs, toValue, 0, 0.0f});
    lastKeyValue = toValue;
    lastKeyTime = toMs;
}

bool FloatTrack::addFollow(uint32_t fromMs, uint32_t untilMs, float low, float high,
                           MusicBand band, const MusicLevels& music, float after) {
    if (!addKey(fromMs, low)) return false;
    keys.back().kind = kFirstFollowKind + static_cast<int32_t>(band);
    keys.back().slope = high - low;
    levels = &music;
    endRamp(untilMs, after);
    return true;
}

bool FloatTrack::addCurve(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue,
                          const RampCurve& curve) {
    if (curve.curve == Curve::Linear && curve.startAt == 0.0) {
        return addRamp(fromMs, fromValue, toMs, toValue);
    }
    if (curve.curve == Curve::Catmull) return addCatmull(fromMs, fromValue, toMs, toValue, curve);
    CurveShape shape;
    shape.curve = curve.curve;
    shape.fromValue = fromValue;
    shape.toValue = toValue;
    shape.startAt = curve.startAt;
    for (int i = 0; i < 4; ++i) shape.p[i] = curve.bezier[i];
    // A curve from its start starts at its from-value, though a mirrored one evaluated
    // at 0 rounds a hair off it (out.back).
    const float first = shape.startAt == 0.0 ? fromValue : static_cast<float>(shape.valueAt(0.0));
    if (!addKey(fromMs, first)) return false;
    // A named curve from its start needs nothing but its name and the two keys' values,
    // or its polynomial stretches when it has them.
    if (shape.curve == Curve::Bezier || shape.startAt != 0.0) {
        keys.back().kind = shapeKind(shape);
    } else if (!addPolynomial(fromMs, fromValue, toMs, toValue, curve.curve)) {
        keys.back().kind = static_cast<int32_t>(shape.curve);
    }
    endRamp(toMs, toValue);
    return true;
}

// Gives the ramp's first key its first stretch and adds a key where the second begins.
bool FloatTrack::addPolynomial(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue,
                               Curve curve) {
    CurvePolynomial stretches[2];
    uint32_t secondMs = 0;
    const uint32_t spanMs = toMs > fromMs ? toMs - fromMs : 0;
    const int32_t count =
        CurvePolynomial::build(curve, fromValue, toValue, spanMs, stretches, secondMs);
    if (count == 0) return false;
    keys.back().kind = polynomialKind(stretches[0]);
    if (count == 2) {
        const float middle = static_cast<float>(stretches[1].valueAt(0.0));
        keys.push_back(FloatKey{fromMs + secondMs, middle, polynomialKind(stretches[1]), 0.0f});
    }
    return true;
}

// The curve runs through from, the inner values and to at equal steps of the span, one
// key per step. Inner tangents are half the difference of the neighbours; the end ones
// point at the next value, so a ramp with no inner values is a straight line.
bool FloatTrack::addCatmull(uint32_t fromMs, float fromValue, uint32_t toMs, float toValue,
                            const RampCurve& curve) {
    std::vector<float> points{fromValue};
    points.insert(points.end(), curve.through.begin(), curve.through.end());
    points.push_back(toValue);
    const size_t steps = points.size() - 1;
    std::vector<float> tangents(points.size());
    for (size_t i = 0; i <= steps; ++i) {
        const float before = points[i == 0 ? 0 : i - 1];
        const float after = points[i == steps ? steps : i + 1];
        tangents[i] = (i == 0 || i == steps) ? after - before : (after - before) / 2.0f;
    }
    const double cut = curve.startAt * static_cast<double>(steps);
    const size_t first = std::min(static_cast<size_t>(cut), steps - 1);
    const uint64_t span = toMs > fromMs ? toMs - fromMs : 0;
    for (size_t i = first; i < steps; ++i) {
        CurveShape shape;
        shape.curve = Curve::Catmull;
        shape.fromValue = points[i];
        shape.toValue = points[i + 1];
        shape.startAt = i == first ? cut - static_cast<double>(first) : 0.0;
        shape.p[0] = tangents[i];
        shape.p[1] = tangents[i + 1];
        // Written steps fall on whole shares of the span; after a cut, on shares of what
        // is left of it.
        const double share =
            (static_cast<double>(i) / steps - curve.startAt) / (1.0 - curve.startAt);
        const uint32_t timeMs = i == first ? fromMs
                                : curve.startAt == 0.0
                                    ? static_cast<uint32_t>(fromMs + span * i / steps)
                                    : static_cast<uint32_t>(fromMs + std::llround(share * span));
        if (i == first && !addKey(timeMs, static_cast<float>(shape.valueAt(0.0)))) return false;
        if (i != first) keys.push_back(FloatKey{timeMs, points[i], 0, 0.0f});
        keys.back().kind = shapeKind(shape);
    }
    endRamp(toMs, toValue);
    return true;
}

// Repeated ramps mostly repeat their shape, so the last one is shared when it is equal.
int32_t FloatTrack::shapeKind(const CurveShape& shape) {
    if (shapes.empty() || !(shapes.back() == shape)) shapes.push_back(shape);
    return kFirstShapeKind + static_cast<int32_t>(shapes.size() - 1);
}

// Repeated ramps mostly repeat their stretches, one or two of them, so an equal one of
// the last two is shared. Cubic stretches, most of them, have kinds of their own, the
// ones a sample tests first, so it knows without a look at the stretch that half its
// terms are 0.
int32_t FloatTrack::polynomialKind(const CurvePolynomial& stretch) {
    const size_t count = polynomials.size();
    size_t index = count;
    if (count >= 1 && polynomials[count - 1] == stretch) {
        index = count - 1;
    } else if (count >= 2 && polynomials[count - 2] == stretch) {
        index = count - 2;
    } else {
        polynomials.push_back(stretch);
    }
    const int32_t position = static_cast<int32_t>(index);
    return stretch.isCubic() ? ~position : kFirstQuinticKind + position;
}

void FloatTrack::seek(uint32_t timeMs) {
    cursor = lastKeyAtOrBefore(keys, timeMs);
}

void FloatTrack::seekAll(std::vector<FloatTrack>& tracks, uint32_t timeMs) {
    seekTracksTogether(
        tracks, timeMs, [](const FloatTrack& track) -> const auto& { return track.keys; },
        [](FloatTrack& track, int32_t index) { track.cursor = index; });
}

float FloatTrack::valueAt(uint32_t timeMs) {
    const int32_t n = count();
    if (n == 0) return 0.0f;
    while (cursor < n - 1) {
        const FloatKey& key = keys[cursor];
        const FloatKey& next = keys[cursor + 1];
        if (key.time <= timeMs && timeMs < next.time) {
            const double into = static_cast<double>(timeMs - key.time);
            if (key.kind == 0) return static_cast<float>(key.value + into * key.slope);
            if (key.kind < 0) return static_cast<float>(polynomials[~key.kind].cubicAt(into));
            if (key.kind >= kFirstQuinticKind) {
                return static_cast<float>(polynomials[key.kind - kFirstQuinticKind].valueAt(into));
            }
            if (key.kind >= kFirstFollowKind) {
                const auto band = static_cast<MusicBand>(key.kind - kFirstFollowKind);
                return key.value + key.slope * levels->levelAt(band, timeMs);
            }
            // Divided, not multiplied by a rounded 1 / span: near a steep point (the
            // middle of inout.circ) a progress off by a float's rounding moves the value.
            const double progress = into / static_cast<double>(next.time - key.time);
            if (key.kind >= kNamedCurveCount) return static_cast<float>(shapeValue(key, progress));
            const double share = Easing::ease(static_cast<Curve>(key.kind), progress);
            return static_cast<float>(key.value +
                                      (static_cast<double>(next.value) - key.value) * share);
        }
        ++cursor;
    }
    return keys[n - 1].value;
}

double FloatTrack::shapeValue(const FloatKey& key, double progress) const {
    return shapes[key.kind - kFirstShapeKind].valueAt(progress);
}
