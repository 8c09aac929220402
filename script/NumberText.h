#pragma once

#include <cstdint>
#include <string>

// Reading numbers out of script tokens the way the C library's atof and atoi read them
// (the longest leading number, 0 when there is none), but without their undefined
// behaviour on values out of range: integers saturate instead.
class NumberText {
public:
    // Longest leading decimal number (sign, fraction, exponent); 0 when there is none.
    static double readDouble(const std::string& text);
    static float readFloat(const std::string& text);
    // Longest leading integer, saturated to the int32 range; 0 when there is none.
    static int32_t readInt(const std::string& text);
    // Digits with an optional leading "-" and at most one ".", at least one digit: a
    // number as the script writes it, without "rand" forms (matching one would draw it).
    static bool isPlainNumber(const std::string& text);
    // Decimal text with five significant digits and never an exponent, so that the
    // result still reads as a number to the script's own number test.
    static std::string fiveSignificantDigits(double value);
};
