#pragma once

#include <string>

#include "script/Tokenizer.h"

// Compares a line's tokens with a pattern such as "%t %s = %n to %n in %t": "%s" takes
// any token, "%n" a number, "%t" a time, every other pattern token itself.
class PatternMatcher {
public:
    // May replace "rand" forms in lineTokens by their drawn numbers, so a later pattern
    // tried on the same line sees the same draw.
    static bool matchTokens(TokenList& lineTokens, const TokenList& patternTokens);
    static bool matchText(const std::string& text, const std::string& pattern);
    // Digits with an optional leading "-" and at most one "."; or a "rand" form, which is
    // then replaced by a drawn number.
    static bool isNumber(std::string& token);
    // "#bars.beats" or "@seconds"; never changes the token.
    static bool isTime(const std::string& token);

private:
    enum class Plain { Yes, No, Maybe };
    static Plain plainNumber(const std::string& token);
};
