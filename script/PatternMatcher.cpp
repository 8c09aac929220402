/*
 * Checks a split script line against a pattern token by token, settling "rand" forms on the way.
 * matchTokens hands "%n" tokens to isNumber and "%t" tokens to isTime, which checks its own parts
 * with isNumber. isNumber calls back into matchTokens to recognise a "rand" form; that inner
 * pattern holds no "%n", so the recursion ends there.
 */
#include "script/PatternMatcher.h"

#include "script/RandomForm.h"

bool PatternMatcher::matchTokens(TokenList& lineTokens, const TokenList& patternTokens) {
    if (lineTokens.size() != patternTokens.size()) return false;
    for (size_t i = 0; i < patternTokens.size(); ++i) {
        const std::string& expected = patternTokens[i];
        bool ok;
        if (expected == "%s") {
            ok = true;
        } else if (expected == "%n") {
            // A drawn number is written into lineTokens at once and stays there even when a later
            // token fails the pattern.
            ok = isNumber(lineTokens[i]);
        } else if (expected == "%t") {
            ok = isTime(lineTokens[i]);
        } else {
            ok = lineTokens[i] == expected;
        }
        if (!ok) return false;
    }
    return true;
}

bool PatternMatcher::matchText(const std::string& text, const std::string& pattern) {
    TokenList lineTokens = Tokenizer::tokenize(text);
    return matchTokens(lineTokens, Tokenizer::tokenize(pattern));
}

PatternMatcher::Plain PatternMatcher::plainNumber(const std::string& token) {
    bool seenPoint = false;
    for (size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '-' && i == 0) continue;
        if (c == '.') {
            if (seenPoint) return Plain::No;
            seenPoint = true;
            continue;
        }
        // Another character leaves room for a "rand" form, so only such tokens cost isNumber a
        // second tokenizing.
        return Plain::Maybe;
    }
    return Plain::Yes;
}

bool PatternMatcher::isNumber(std::string& token) {
    // plainNumber would answer Yes here, its loop finding nothing to reject.
    if (token.empty()) return false;
    const Plain plain = plainNumber(token);
    if (plain != Plain::Maybe) return plain == Plain::Yes;
    TokenList parts = Tokenizer::tokenize(token);
    if (!matchTokens(parts, TokenList{"rand", "%s"})) return false;
    token = RandomForm::draw(parts[1]);
    return true;
}

bool PatternMatcher::isTime(const std::string& token) {
    if (token.size() < 2) return false;
    const std::string rest = token.substr(1);
    if (token[0] == '#') {
        // Splits at the first point: "#2.3" gives bars "2" and beats "3", while "#2" has its one
        // number checked as both.
        const size_t point = rest.find('.');
        std::string bars = point == std::string::npos ? rest : rest.substr(0, point);
        std::string beats = point == std::string::npos ? rest : rest.substr(point + 1);
        return isNumber(bars) && isNumber(beats);
    }
    if (token[0] == '@') {
        std::string seconds = rest;
        return isNumber(seconds);
    }
    return false;
}
