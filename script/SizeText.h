#pragma once

#include <cstdint>
#include <string>

// A picture size written as text: two whole numbers joined by "x", "1280x720". Read
// strictly, unlike script numbers: "1920", "1920x", "-1x5" or "0x600" are no size at all,
// so a slip in the header cannot open a window of some other size without a word.
class SizeText {
public:
    static constexpr int32_t kLargestEdge = 8192;  // pixels, on either side

    // True with width and height set when text is WIDTHxHEIGHT, each 1..kLargestEdge.
    static bool read(const std::string& text, int32_t& width, int32_t& height);
    // The refusal both the script and the programs print: what a size looks like.
    static const char* const kRule;
};
