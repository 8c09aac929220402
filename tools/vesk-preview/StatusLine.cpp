#include "tools/vesk-preview/StatusLine.h"

#include <cinttypes>
#include <cstdio>

std::string clockText(uint32_t timeMs) {
    char text[32];
    std::snprintf(text, sizeof text, "%02" PRIu32 ":%02" PRIu32 ".%03" PRIu32, timeMs / 60000,
                  timeMs / 1000 % 60, timeMs % 1000);
    return text;
}

std::string barBeatText(int64_t beat, int32_t beatsPerBar) {
    char text[48];
    std::snprintf(text, sizeof text, "#%" PRId64 ".%" PRId64, beat / beatsPerBar,
                  beat % beatsPerBar);
    return text;
}

namespace {

std::string loopText(const PreviewStatus& status) {
    const std::string from = status.loopStartSet ? clockText(status.loopStartMs) : "?";
    const std::string to = status.loopEndSet ? clockText(status.loopEndMs) : "?";
    return "loop " + from + "-" + to;
}

}  // namespace

std::string statusLine(const PreviewStatus& status) {
    std::string line = status.title.empty() ? "vesk-preview" : status.title;
    if (status.hasTempo) line += "  " + barBeatText(status.beat, status.beatsPerBar);
    line += "  " + clockText(status.timeMs);
    line += "  " + std::to_string(status.framesPerSecond) + " fps";
    if (status.scalePercent != 100) line += "  " + std::to_string(status.scalePercent) + "%";
    if (status.paused) line += "  paused";
    if (status.loopStartSet || status.loopEndSet) line += "  " + loopText(status);
    if (!status.errorPlace.empty()) line += "  script error at " + status.errorPlace;
    return line;
}
