#include "tests/script/RecordingHost.h"

#include <cstdio>

namespace {

std::string real(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string integer(long long value) {
    return std::to_string(value);
}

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
    return "?";
}

}  // namespace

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

void RecordingHost::declareObject(const std::string& name, const std::string& type, int argc,
                                  const char** argv) {
    std::string arguments;
    for (int i = 0; i < argc; ++i) arguments += (i > 0 ? ", " : "") + std::string(argv[i]);
    record("declareObject(" + name + ", " + type + ", " + integer(argc) + ", [" + arguments + "])");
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
    return ImageRecord{};
}

DisplaySettings RecordingHost::displaySettings() {
    record("displaySettings()");
    return DisplaySettings{};
}
