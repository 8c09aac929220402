#include "script/TimeConverter.h"

#include <cmath>

#include "script/NumberText.h"

int64_t TimeConverter::toMilliseconds(const std::string& token) const {
    return saturate(toExactMilliseconds(token));
}

double TimeConverter::toExactMilliseconds(const std::string& token) const {
    if (token.size() < 2) return 0;
    const std::string rest = token.substr(1);
    if (token[0] == '@') return NumberText::readDouble(rest) * 1000.0;
    if (token[0] != '#') return 0;
    // A time without a point uses its number for both bars and beats ("#2" is bar 2,
    // beat 2); beats count whole beats, not fractions of a bar.
    const size_t point = rest.find('.');
    const std::string barsText = point == std::string::npos ? rest : rest.substr(0, point);
    const std::string beatsText = point == std::string::npos ? rest : rest.substr(point + 1);
    const float msPerBeat = 60000.0f / tempo;
    const double bars = NumberText::readFloat(barsText);
    const double beats = NumberText::readFloat(beatsText);
    const double totalBeats = beatsPerBar * bars + beats;
    // At tempo 0 no beat ever ends; zero beats still start at 0 rather than 0 x infinity.
    if (totalBeats == 0.0) return 0;
    return totalBeats * msPerBeat;
}

uint32_t TimeConverter::toShowTime(int64_t timeMs) {
    if (timeMs < 0) return 0;
    if (timeMs > int64_t(UINT32_MAX)) return UINT32_MAX;
    return static_cast<uint32_t>(timeMs);
}

int64_t TimeConverter::saturate(double timeMs) {
    if (std::isnan(timeMs)) return 0;
    const double limit = static_cast<double>(kMaxMagnitudeMs);
    if (timeMs >= limit) return kMaxMagnitudeMs;
    if (timeMs <= -limit) return -kMaxMagnitudeMs;
    return static_cast<int64_t>(timeMs);
}
