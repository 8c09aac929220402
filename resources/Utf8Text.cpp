/*
 * Converts between UTF-8 bytes and code points. decode and malformed walk a text the same way,
 * both leaving the judgement of each position to sequenceAt, so the offsets one lists are exactly
 * where the other puts a replacement for bad bytes. encode goes the opposite way, for one code
 * point.
 */
#include "resources/Utf8Text.h"

namespace {

constexpr uint32_t kLargest = 0x10FFFF;
constexpr uint32_t kSurrogateFirst = 0xD800;
constexpr uint32_t kSurrogateLast = 0xDFFF;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the sequence a lead byte begins and the bits it holds; 0 for no lead byte.
int sequenceLength(unsigned char lead, uint32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1Fu;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0Fu;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07u;
        return 4;
    }
    // Continuation bytes 0x80 to 0xBF and bytes from 0xF8 up end here; 0xF5 to 0xF7 pass above and
    // fail the range check in sequenceAt.
    return 0;
}

// The smallest code point that needs a sequence of this length.
uint32_t shortestFor(int length) {
    static const uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return kShortest[length];
}

// The length of the well-formed sequence at the byte, with its code point; 0 for none.
int sequenceAt(const std::string& text, size_t at, uint32_t& point) {
    const int length = sequenceLength(static_cast<unsigned char>(text[at]), point);
    // The length test comes first, so the loop cannot read past the end of a cut-short text.
    bool whole = length > 0 && at + length <= text.size();
    for (int i = 1; whole && i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[at + i]);
        whole = isContinuation(byte);
        // E2 82 AC goes 0x2, 0x82, 0x20AC, six bits joining per byte.
        point = (point << 6) | (byte & 0x3Fu);
    }
    // C0 80 adds up to 0, below the 0x80 that two bytes require, so it is refused as overlong. On
    // a refusal point keeps a partial value, and callers must go by the length.
    whole = whole && point >= shortestFor(length) && point <= kLargest &&
            !(point >= kSurrogateFirst && point <= kSurrogateLast);
    return whole ? length : 0;
}

}  // namespace

std::vector<uint32_t> Utf8Text::decode(const std::string& text) {
    std::vector<uint32_t> points;
    points.reserve(text.size());
    size_t at = 0;
    while (at < text.size()) {
        uint32_t point = 0;
        const int length = sequenceAt(text, at, point);
        points.push_back(length > 0 ? point : kReplacement);
        // Only one byte is skipped after a failure, so a valid character right behind it survives:
        // E2 82 41 gives two replacements, then 'A'.
        at += length > 0 ? static_cast<size_t>(length) : 1;
    }
    return points;
}

std::vector<size_t> Utf8Text::malformed(const std::string& text) {
    std::vector<size_t> bytes;
    size_t at = 0;
    while (at < text.size()) {
        uint32_t point = 0;
        const int length = sequenceAt(text, at, point);
        // A correctly encoded U+FFFD in the text is not listed, though decode's output alone
        // cannot tell it apart.
        if (length == 0) bytes.push_back(at);
        at += length > 0 ? static_cast<size_t>(length) : 1;
    }
    return bytes;
}

std::string Utf8Text::encode(uint32_t point) {
    std::string out;
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        // 0xE9 becomes C3 A9: the top bits 3 join 0xC0, the low six bits 0x29 join 0x80.
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
    return out;
}
