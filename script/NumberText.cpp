/*
 * Converts script text to numbers and writes doubles back without an exponent. The readers take
 * the leading number and ignore what follows, giving 0 when there is none, while isPlainNumber
 * judges the whole text.
 */
#include "script/NumberText.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

double NumberText::readDouble(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

float NumberText::readFloat(const std::string& text) {
    return static_cast<float>(readDouble(text));
}

int32_t NumberText::readInt(const std::string& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // Values out of range stop at the nearest limit: "3000000000" gives 2147483647.
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

std::string NumberText::fiveSignificantDigits(double value) {
    char text[400];
    std::snprintf(text, sizeof text, "%.5g", value);
    const std::string shortForm(text);
    if (shortForm.find_first_of("eE") == std::string::npos) return shortForm;
    // Round to five significant digits first, then write the value out in full.
    std::snprintf(text, sizeof text, "%.4e", value);
    // 123456 becomes 123460, with exponent 5 and no decimals; 0.000012345 has exponent -5 and
    // needs 9. Zero has already returned as "0", so log10 never sees it.
    const double rounded = std::strtod(text, nullptr);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    const int decimals = exponent >= 4 ? 0 : 4 - exponent;
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    std::string full(text);
    // Without a point the zeros count: 123460 must keep its last one.
    if (full.find('.') != std::string::npos) {
        while (full.back() == '0') full.pop_back();
        if (full.back() == '.') full.pop_back();
    }
    return full;
}

bool NumberText::isPlainNumber(const std::string& text) {
    bool digit = false;
    bool point = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!(c == '-' && i == 0)) {
            return false;
        }
    }
    // "-.5" and "5." pass; "", "-" and "1e5" do not.
    return digit;
}
