/*
 * Turns host calls into text, so that tests can compare what a script did as a list of strings.
 * Each override formats its arguments and passes the line to one shared recording step, which
 * stores it and looks it up among the refusals. The text is thus both the result and the key for
 * refusing, and changing a format here breaks expected lists and refusal entries alike. Nothing is
 * carried out: queries answer with preset or default values.
 */
#include "tests/script/RecordingHost.h"

#include <cstdio>

#include "runtime/MusicBand.h"
#include "runtime/RampCurve.h"
#include "script/CurveName.h"

namespace {

// Nine significant digits are enough to tell two floats apart, so rounding shows: 0.42 held as a
// float prints as 0.419999987. Whole values print without a fraction.
std::string real(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Takes long long so that an int and a uint32_t both keep their value; a time above 2147483647
// does not turn negative.
std::string integer(long long value) {
    return std::to_string(value);
}

// `%x` takes an unsigned argument, hence the cast; with a 32-bit int, -1 prints as 0xffffffff.
std::string hex(int value) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

const char* keyName(HeaderKey key) {
    switch (key) {
        case HeaderKey::Title:
            return "Title";
        case HeaderKey::Music:
            return "Music";
        case HeaderKey::Fullscreen:
            return "Fullscreen";
        case HeaderKey::Size:
            return "Size";
    }
    // Reached for a key with no case above, so a new key shows up in the text as `?` until it gets
    // one.
    return "?";
}

}  // namespace

// The call is stored before the refusal check, so refused calls appear in the list too. Refusal
// needs the exact text, times included, which lets a test refuse one occurrence of a repeated
// call.
bool RecordingHost::record(const std::string& call) {
    calls.push_back(call);
    if (refused.count(call) == 0) return true;
    if (!quiet) {
        std::fprintf(stderr, "refused %s\n", call.c_str());
        std::fflush(stderr);
    }
    return false;
}

void RecordingHost::setHeaderValue(HeaderKey key, const std::string& value) {
    // The interface returns nothing here, so a refusal can print its line but cannot stop the
    // caller.
    record(std::string("setHeaderValue(") + keyName(key) + ", " + value + ")");
}

bool RecordingHost::declareImage(const std::string& name, const std::string& file, int filter,
                                 int wrap) {
    return record("declareImage(" + name + ", " + file + ", " + hex(filter) + ", " + hex(wrap) +
                  ")");
}

bool RecordingHost::declareBuffer(const std::string& name, int size, int filter, int wrap) {
    return record("declareBuffer(" + name + ", " + integer(size) + ", " + hex(filter) + ", " +
                  hex(wrap) + ")");
}

bool RecordingHost::declareFont(const std::string& name, const std::string& file) {
    return record("declareFont(" + name + ", " + file + ")");
}

bool RecordingHost::declareObject(const std::string& name, const std::string& type, int argc,
                                  const char** argv) {
    std::string arguments;
    // Needs argc valid C strings in argv. Making the right side a std::string turns `+` into
    // joining text, which two plain literals or pointers would not allow.
    for (int i = 0; i < argc; ++i) arguments += (i > 0 ? ", " : "") + std::string(argv[i]);
    return record("declareObject(" + name + ", " + type + ", " + integer(argc) + ", [" + arguments +
                  "])");
}

bool RecordingHost::setParameter(const std::string& object, const std::string& parameter,
                                 uint32_t timeMs, float value) {
    return record("setParameter(" + object + ", " + parameter + ", " + integer(timeMs) + ", " +
                  real(value) + ")");
}

bool RecordingHost::animateParameter(const std::string& object, const std::string& parameter,
                                     uint32_t fromMs, float fromValue, uint32_t toMs,
                                     float toValue) {
    return record("animateParameter(" + object + ", " + parameter + ", " + integer(fromMs) + ", " +
                  real(fromValue) + ", " + integer(toMs) + ", " + real(toValue) + ")");
}

bool RecordingHost::followLevel(const std::string& object, const std::string& parameter,
                                uint32_t fromMs, uint32_t untilMs, float low, float high,
                                MusicBand band) {
    // The band's number is used as an index without a check, so the enum and the name table must
    // keep the same order.
    return record("followLevel(" + object + ", " + parameter + ", " + integer(fromMs) + ", " +
                  integer(untilMs) + ", " + real(low) + ", " + real(high) + ", " +
                  kMusicBandNames[static_cast<int32_t>(band)] + ")");
}

bool RecordingHost::animateCurve(const std::string& object, const std::string& parameter,
                                 uint32_t fromMs, float fromValue, uint32_t toMs, float toValue,
                                 const RampCurve& curve) {
    // The shape is built as name, then values in brackets for the two curves that carry them, then
    // the cut start.
    std::string shape = CurveName::of(curve.curve);
    if (curve.curve == Curve::Bezier) {
        shape += " [" + real(curve.bezier[0]) + " " + real(curve.bezier[1]) + " " +
                 real(curve.bezier[2]) + " " + real(curve.bezier[3]) + "]";
    }
    if (curve.curve == Curve::Catmull) {
        shape += " [";
        for (size_t i = 0; i < curve.through.size(); ++i) {
            shape += (i > 0 ? " " : "") + real(curve.through[i]);
        }
        shape += "]";
    }
    // Left out at 0, so an uncut curve reads as its bare name; one cut a quarter of the way in
    // reads `in.quad from 0.25`.
    if (curve.startAt != 0.0) shape += " from " + real(curve.startAt);
    return record("animateCurve(" + object + ", " + parameter + ", " + integer(fromMs) + ", " +
                  real(fromValue) + ", " + integer(toMs) + ", " + real(toValue) + ", " + shape +
                  ")");
}

bool RecordingHost::lastValue(const std::string& object, const std::string& parameter,
                              float& value) {
    const auto known = lastValues.find(object + "." + parameter);
    // The value is written before the refusal check, so the caller's variable is set even when the
    // call returns false.
    value = known != lastValues.end() ? known->second : 0.0f;
    return record("lastValue(" + object + ", " + parameter + ")");
}

bool RecordingHost::setObjectEnabled(const std::string& object, uint32_t timeMs, bool enabled,
                                     int pipe) {
    return record("setObjectEnabled(" + object + ", " + integer(timeMs) + ", " +
                  (enabled ? "true" : "false") + ", " + integer(pipe) + ")");
}

bool RecordingHost::setPipeRoute(uint32_t timeMs, int pipe, int target) {
    return record("setPipeRoute(" + integer(timeMs) + ", " + integer(pipe) + ", " +
                  integer(target) + ")");
}

bool RecordingHost::resetObject(const std::string& object, uint32_t timeMs) {
    return record("resetObject(" + object + ", " + integer(timeMs) + ")");
}

void RecordingHost::setStartTime(uint32_t timeMs) {
    record("setStartTime(" + integer(timeMs) + ")");
}

void RecordingHost::setEndTime(uint32_t timeMs) {
    record("setEndTime(" + integer(timeMs) + ")");
}

ImageRecord RecordingHost::findImage(const std::string& name) {
    record("findImage(" + name + ")");
    // The record is default-made whatever the name, and a refusal does not change it.
    return ImageRecord{};
}

DisplaySettings RecordingHost::displaySettings() {
    record("displaySettings()");
    return DisplaySettings{};
}
