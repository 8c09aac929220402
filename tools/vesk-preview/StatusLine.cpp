/*
 * Builds a one-line status text from plain values and, separately, turns arbitrary bytes into
 * valid UTF-8. statusLine joins its parts with two spaces, leaving out those that do not apply,
 * and takes times and beats from the formatting helpers. It copies the title and error place byte
 * for byte; only utf8Text checks encoding.
 */
#include "tools/vesk-preview/StatusLine.h"

#include <cinttypes>
#include <cstdio>

std::string clockText(uint32_t timeMs) {
    // The largest time, 4294967295 ms, gives "71582:47.295", well within the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%02" PRIu32 ":%02" PRIu32 ".%03" PRIu32, timeMs / 60000,
                  timeMs / 1000 % 60, timeMs % 1000);
    return text;
}

std::string barBeatText(int64_t beat, int32_t beatsPerBar) {
    char text[48];
    // Both parts count from 0: beat 51 at 4 beats per bar gives "#12.3". beatsPerBar must not be
    // 0, since it divides.
    std::snprintf(text, sizeof text, "#%" PRId64 ".%" PRId64, beat / beatsPerBar,
                  beat % beatsPerBar);
    return text;
}

namespace {

// The length of the UTF-8 sequence at text[at], or 0 when none starts there: no stray
// continuation byte, no overlong form, no surrogate, nothing past U+10FFFF.
size_t utf8SequenceAt(const std::string& text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the byte after the lead
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by less than A0 would encode a value below 0x800, which fits in two bytes;
        // ED followed by more than 9F would reach the surrogates at 0xD800.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Checked before any following byte is read, so a sequence cut off by the end of the text
    // counts as none.
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    }
    return length;
}

std::string loopText(const PreviewStatus& status) {
    // With only the start marked at 80000 ms this gives "loop 01:20.000-?".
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

std::string utf8Text(const std::string& text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8SequenceAt(text, at);
        if (length > 0) {
            utf8.append(text, at, length);
            at += length;
            continue;
        }
        // A Latin-1 byte of 0x80 and above: two bytes in UTF-8.
        const unsigned char latin1 = static_cast<unsigned char>(text[at++]);
        // 0xE9 becomes C3 A9. Only one byte was consumed, so the next one is tested afresh as a
        // possible lead.
        utf8 += static_cast<char>(0xC0 | (latin1 >> 6));
        utf8 += static_cast<char>(0x80 | (latin1 & 0x3F));
    }
    return utf8;
}
