/*
 * Fills a RampCurve from the words after "using", by name or from a list of numbers. Both list
 * forms go through readNumbers(), which replaces parameters and converts the entries, and then
 * apply their own rules. The curve is written after the checks have passed, so a refused line
 * leaves it untouched.
 */
#include "script/CurveReader.h"

#include "script/CurveName.h"
#include "script/EventReader.h"
#include "script/NumberText.h"
#include "script/PatternMatcher.h"

// The message adds bezier and catmull by hand, because CurveName::list() leaves them out.
bool CurveReader::readNamed(const std::string& name, RampCurve& curve, std::string& error) {
    if (CurveName::find(name, curve.curve)) return true;
    error = "Unknown curve '" + name + "'; curves are " + CurveName::list() +
            ", bezier (X1 Y1 X2 Y2) and catmull (V1 V2 ...)";
    return false;
}

bool CurveReader::readBezier(const std::string& list, const TokenList& parameters, RampCurve& curve,
                             std::string& error) {
    std::vector<float> numbers;
    bool allNumbers = false;
    if (!readNumbers(list, parameters, numbers, allNumbers, error)) return false;
    if (!allNumbers || numbers.size() != 4) {
        error = "Bezier curve needs four numbers: bezier (X1 Y1 X2 Y2)";
        return false;
    }
    // Outside 0..1 the curve's x would turn back and give two values for one time.
    if (!(numbers[0] >= 0.0f && numbers[0] <= 1.0f && numbers[2] >= 0.0f && numbers[2] <= 1.0f)) {
        error = "Bezier X1 and X2 must lie from 0 to 1";
        return false;
    }
    curve.curve = Curve::Bezier;
    for (int i = 0; i < 4; ++i) curve.bezier[i] = numbers[i];
    return true;
}

// Unlike a bezier curve, the number of values is not checked here.
bool CurveReader::readCatmull(const std::string& list, const TokenList& parameters,
                              RampCurve& curve, std::string& error) {
    std::vector<float> numbers;
    bool allNumbers = false;
    if (!readNumbers(list, parameters, numbers, allNumbers, error)) return false;
    if (!allNumbers) {
        error = "Catmull curve takes numbers: catmull (V1 V2 ...)";
        return false;
    }
    curve.curve = Curve::Catmull;
    curve.through = std::move(numbers);
    return true;
}

// A list is one line token, so its "%" entries are replaced here, as a run line's are.
bool CurveReader::readNumbers(const std::string& list, const TokenList& parameters,
                              std::vector<float>& numbers, bool& allNumbers, std::string& error) {
    // Parameters are replaced before the number test, so "%0" is judged by the value it stands
    // for.
    TokenList entries = Tokenizer::tokenize(list);
    if (!EventReader::replaceParameters(entries, parameters)) {
        error = "Parameter undeclared";
        return false;
    }
    allNumbers = true;
    for (std::string& entry : entries) {
        if (!PatternMatcher::isNumber(entry)) {
            // Still returns true: false is kept for an undeclared parameter, whose message is
            // already set, while the caller words the complaint about a non-number for its own
            // curve.
            allNumbers = false;
            return true;
        }
        numbers.push_back(NumberText::readFloat(entry));
    }
    return true;
}
