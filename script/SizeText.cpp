/*
 * Cuts the text at its first x and reads each side as an edge; the two outputs are written only
 * after both sides pass.
 */
#include "script/SizeText.h"

namespace {

// Digits only; false for none, for anything else, or for a value beyond the limit.
bool readEdge(const std::string& text, size_t begin, size_t end, int32_t& edge) {
    if (begin >= end) return false;
    int64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value never exceeds 81929 and a long run of digits cannot
        // overflow.
        if (value > SizeText::kLargestEdge) return false;
    }
    if (value < 1) return false;
    edge = static_cast<int32_t>(value);
    return true;
}

}  // namespace

const char* const SizeText::kRule =
    "a size is WIDTHxHEIGHT, two whole numbers from 1 to 8192 joined by x, such as 1280x720";

bool SizeText::read(const std::string& text, int32_t& width, int32_t& height) {
    const size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    int32_t w = 0;
    int32_t h = 0;
    // In "1x2x3" the second x falls into the height part and fails as a non-digit.
    if (!readEdge(text, 0, cross, w) || !readEdge(text, cross + 1, text.size(), h)) return false;
    width = w;
    height = h;
    return true;
}
