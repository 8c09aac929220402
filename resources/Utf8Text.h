#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The code points of a UTF-8 text. A byte that begins no well-formed sequence (a stray
// continuation byte, an overlong form, a surrogate, a cut-short sequence) stands for
// U+FFFD, the replacement character, so a text in another encoding shows where it
// went wrong instead of vanishing.
class Utf8Text {
public:
    static constexpr uint32_t kReplacement = 0xFFFD;
    static std::vector<uint32_t> decode(const std::string& text);
    // Where the bytes that begin no well-formed sequence lie, in order: empty for UTF-8.
    static std::vector<size_t> malformed(const std::string& text);
    // The code point written back as UTF-8, for messages.
    static std::string encode(uint32_t codePoint);
};
