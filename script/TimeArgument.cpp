#include "script/TimeArgument.h"

#include <cmath>

#include "script/NumberText.h"
#include "script/PatternMatcher.h"

namespace {

const char kForms[] = "write @seconds, #bar.beat or whole milliseconds";

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

}  // namespace

TimeArgument::TimeArgument(float tempo, int32_t beatsPerBar) {
    times.tempo = tempo;
    times.beatsPerBar = beatsPerBar;
}

bool TimeArgument::read(const std::string& text, uint32_t& timeMs, std::string& reason) const {
    int64_t value = 0;
    const bool isScriptForm = !text.empty() && (text[0] == '@' || text[0] == '#');
    const bool ok =
        isScriptForm ? readScriptForm(text, value, reason) : readMilliseconds(text, value, reason);
    if (!ok) return false;
    if (value < 0) {
        reason = quoted(text) + " is before the show's time zero";
        return false;
    }
    if (value > int64_t(UINT32_MAX)) {
        reason = quoted(text) + " is beyond the last show time, 4294967295 ms";
        return false;
    }
    timeMs = static_cast<uint32_t>(value);
    return true;
}

bool TimeArgument::readScriptForm(const std::string& text, int64_t& timeMs,
                                  std::string& reason) const {
    // Only plain numbers: the script's number test would also take a "rand" form, and
    // drawing it here would shift every random value the show draws afterwards.
    bool plain = true;
    for (size_t i = 1; i < text.size(); ++i) {
        if (!isDigit(text[i]) && text[i] != '.' && text[i] != '-') plain = false;
    }
    if (!plain || !PatternMatcher::isTime(text)) {
        reason = quoted(text) + " is not a time; " + kForms;
        return false;
    }
    timeMs = times.toMilliseconds(text);
    // At a tempo of 0 no beat ever ends; the converter saturates, which would read as
    // "too late" although the real trouble is the tempo.
    if (text[0] == '#' && timeMs != 0 && !(std::isfinite(times.tempo) && times.tempo > 0.0f)) {
        reason = quoted(text) + " has no time at the show's tempo of " +
                 NumberText::fiveSignificantDigits(times.tempo) + " beats per minute";
        return false;
    }
    return true;
}

bool TimeArgument::readMilliseconds(const std::string& text, int64_t& timeMs, std::string& reason) {
    const bool negative = !text.empty() && text[0] == '-';
    const size_t first = negative ? 1 : 0;
    bool digits = text.size() > first;
    for (size_t i = first; i < text.size(); ++i) digits = digits && isDigit(text[i]);
    if (!digits) {
        reason = quoted(text) + " is not a time; " + kForms;
        if (text.find('.') != std::string::npos) reason += " (seconds take an @)";
        return false;
    }
    // Digits past the 32-bit range only need to stay past it, not to be exact.
    const int64_t kBeyond = int64_t(UINT32_MAX) + 1;
    int64_t value = 0;
    for (size_t i = first; i < text.size() && value < kBeyond; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    timeMs = negative && value != 0 ? -value : value;
    return true;
}
