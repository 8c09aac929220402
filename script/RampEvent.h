#pragma once

#include <cstdint>
#include <string>

#include "script/Tokenizer.h"

class ScriptParser;
struct RampCurve;

// The ramp lines: "TIME target = FROM to TO in DURATION", or "= to TO in DURATION" to
// start from where the value is, each straight or followed by "using" and a curve.
class RampEvent {
public:
    enum class Shape { Straight, Named, Catmull, Bezier };
    struct Form {
        bool fromHere = false;  // "= to TO": no from-value on the line
        Shape shape = Shape::Straight;
    };

    explicit RampEvent(ScriptParser& parser) : parser(parser) {}

    // Token positions of the line's to-value and duration.
    static size_t toIndex(Form form) { return form.fromHere ? 4 : 5; }
    static size_t durationIndex(Form form) { return toIndex(form) + 2; }

    // tokens matched the form's pattern; parameters are the sub-script's, for the "%"
    // entries of a curve's list. False after the line's diagnostic.
    bool run(const TokenList& tokens, Form form, const TokenList& parameters, int64_t timeMs);

private:
    bool readCurve(const TokenList& tokens, Form form, const TokenList& parameters,
                   RampCurve& curve);
    std::string parameterHint(const std::string& list, const TokenList& parameters,
                              const std::string& error) const;
    bool animate(const std::string& object, const std::string& parameter, int64_t fromMs,
                 float fromValue, int64_t toMs, float toValue, RampCurve& curve);

    ScriptParser& parser;
};
