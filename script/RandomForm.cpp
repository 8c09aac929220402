#include "script/RandomForm.h"

#include <climits>
#include <cmath>

#include "script/NextRandom.h"
#include "script/NumberText.h"
#include "script/Tokenizer.h"

namespace {

// The number of values, truncated toward zero. Past the int32 range the count is clamped:
// a draw is below 32768, so any count that large picks the same value.
bool valueCount(float low, float high, int32_t& count) {
    const double span = static_cast<double>(high - low + 1.0f);
    if (!std::isfinite(span)) return false;
    const double clamped = std::fmax(std::fmin(span, INT32_MAX), -INT32_MAX);
    count = static_cast<int32_t>(clamped);
    return true;
}

}  // namespace

std::string RandomForm::draw(const std::string& bounds) {
    const TokenList entries = Tokenizer::tokenize(bounds);
    const float step = entries.size() >= 3 ? NumberText::readFloat(entries[2]) : 1.0f;
    const float low = entries.size() >= 1 ? NumberText::readFloat(entries[0]) / step : 0.0f;
    const float high = entries.size() >= 2 ? NumberText::readFloat(entries[1]) / step : 0.0f;
    int32_t count = 0;
    if (!valueCount(low, high, count) || count == 0) return "0";
    const int32_t pick = nextRandom() % count;
    const float value = static_cast<float>(pick) + low;
    const double result = static_cast<double>(value) * step;
    if (!std::isfinite(result)) return "0";
    return NumberText::fiveSignificantDigits(result);
}
