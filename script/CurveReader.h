#pragma once

#include <string>

#include "runtime/RampCurve.h"
#include "script/Tokenizer.h"

// Reads what follows "using" on a ramp line: a curve's name, "bezier (X1 Y1 X2 Y2)" or
// "catmull (V1 V2 ...)". The numbers of a list may be "rand" forms, drawn as they are
// read, and "%" parameters of the sub-script the line stands in.
class CurveReader {
public:
    // Each is false with error set to the line's diagnostic.
    static bool readNamed(const std::string& name, RampCurve& curve, std::string& error);
    static bool readBezier(const std::string& list, const TokenList& parameters, RampCurve& curve,
                           std::string& error);
    static bool readCatmull(const std::string& list, const TokenList& parameters, RampCurve& curve,
                            std::string& error);

private:
    static bool readNumbers(const std::string& list, const TokenList& parameters,
                            std::vector<float>& numbers, bool& allNumbers, std::string& error);
};
