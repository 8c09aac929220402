#include "script/RampEvent.h"

#include <algorithm>
#include <cmath>

#include "runtime/RampCurve.h"
#include "runtime/ScriptHost.h"
#include "script/CurveReader.h"
#include "script/EventReader.h"
#include "script/NumberText.h"
#include "script/ScriptParser.h"
#include "script/SyntaxHint.h"

namespace {

// The value at time 0 of a ramp from fromMs (before 0) to toMs; a ramp between values
// that are not both finite keeps its from-value, as no point between them is defined.
float valueAtShowStart(int64_t fromMs, float fromValue, int64_t toMs, float toValue) {
    if (toMs <= 0) return toValue;
    if (!std::isfinite(fromValue) || !std::isfinite(toValue)) return fromValue;
    const double passed = static_cast<double>(-fromMs) / static_cast<double>(toMs - fromMs);
    return static_cast<float>(fromValue + (static_cast<double>(toValue) - fromValue) * passed);
}

}  // namespace

bool RampEvent::run(const TokenList& tokens, Form form, const TokenList& parameters,
                    int64_t timeMs) {
    RampCurve curve;
    if (!readCurve(tokens, form, parameters, curve)) return false;
    std::string object, parameter;
    EventReader::splitTarget(tokens[1], object, parameter);
    // A negative duration would end the ramp before it starts and leave the track's keys
    // out of order; it is taken as 0, an immediate jump to the to-value.
    const int64_t durationMs =
        std::max<int64_t>(parser.toMilliseconds(tokens[durationIndex(form)]), 0);
    const float toValue = NumberText::readFloat(tokens[toIndex(form)]);
    float fromValue = 0.0f;
    if (!form.fromHere) {
        fromValue = NumberText::readFloat(tokens[3]);
    } else if (!parser.host().lastValue(object, parameter, fromValue)) {
        parser.reportError("Script error");
        return false;
    }
    return animate(object, parameter, timeMs, fromValue, timeMs + durationMs, toValue, curve);
}

bool RampEvent::readCurve(const TokenList& tokens, Form form, const TokenList& parameters,
                          RampCurve& curve) {
    const size_t first = durationIndex(form) + 2;  // the token after "using"
    std::string error;
    bool read = true;
    switch (form.shape) {
        case Shape::Straight:
            return true;
        case Shape::Named:
            read = CurveReader::readNamed(tokens[first], curve, error);
            break;
        case Shape::Catmull:
            read = CurveReader::readCatmull(tokens[first + 1], parameters, curve, error);
            break;
        case Shape::Bezier:
            read = CurveReader::readBezier(tokens[first + 1], parameters, curve, error);
            break;
    }
    if (read) return true;
    const bool listed = form.shape != Shape::Named && first + 1 < tokens.size();
    parser.reportError(
        error, listed ? parameterHint(tokens[first + 1], parameters, error) : std::string());
    return false;
}

// A curve's list may hold "%" references too; the one that stands for nothing is named
// as on any other line.
std::string RampEvent::parameterHint(const std::string& list, const TokenList& parameters,
                                     const std::string& error) const {
    if (error != "Parameter undeclared") return std::string();
    TokenList entries = Tokenizer::tokenize(list);
    std::string undeclared;
    if (EventReader::replaceParameters(entries, parameters, undeclared)) return std::string();
    return SyntaxHint::forParameter(undeclared, parameters.size(), !parser.insideCall());
}

// The show has no time before 0: a ramp that starts earlier (a sub-script line with a
// negative time) starts at 0 where it has got to by then, so it keeps its course instead
// of being squeezed into what is left of it.
bool RampEvent::animate(const std::string& object, const std::string& parameter, int64_t fromMs,
                        float fromValue, int64_t toMs, float toValue, RampCurve& curve) {
    const bool straight = curve.curve == Curve::Linear || toMs <= 0;
    if (fromMs < 0 && straight) fromValue = valueAtShowStart(fromMs, fromValue, toMs, toValue);
    if (fromMs < 0 && !straight) {
        curve.startAt = static_cast<double>(-fromMs) / static_cast<double>(toMs - fromMs);
    }
    const uint32_t from = TimeConverter::toShowTime(fromMs);
    const uint32_t to = TimeConverter::toShowTime(toMs);
    ScriptHost& host = parser.host();
    const bool accepted =
        straight ? host.animateParameter(object, parameter, from, fromValue, to, toValue)
                 : host.animateCurve(object, parameter, from, fromValue, to, toValue, curve);
    if (!accepted) parser.reportError("Script error");
    return accepted;
}
