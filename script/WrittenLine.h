#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "script/Tokenizer.h"

// A line as its writer wrote it, with its tokens and where each stands in the text, so a
// hint can show the whole line with one part changed and everything else kept as typed
// (quotes, groups, blanks). Lines whose tokens the simple scan here cannot place (escapes,
// text glued to quotes) give no hints: valid() is false.
class WrittenLine {
public:
    explicit WrittenLine(std::string_view line);

    bool valid() const { return placed; }
    size_t size() const { return tokens.size(); }
    const std::string& token(size_t i) const { return tokens[i]; }
    const TokenList& all() const { return tokens; }
    std::string_view text() const { return line; }
    // The token as it stands in the line, quotes or parentheses included.
    std::string_view written(size_t i) const {
        return line.substr(spans[i].start, spans[i].length);
    }
    // The line with token i's written text replaced.
    std::string replaced(size_t i, std::string_view with) const;
    // The line with text inserted just before token i (at the end when i is size()).
    std::string inserted(size_t i, std::string_view text) const;
    // The line with tokens first..last (inclusive) wrapped in one pair of parentheses.
    std::string grouped(size_t first, size_t last) const;
    // A time ("@1", "#0.1") or a "%" reference that may stand for one, told from its
    // characters alone, so that no rand form is ever drawn.
    static bool looksLikeTime(const std::string& token);
    // Offset of the character right after token i.
    size_t endOf(size_t i) const { return spans[i].start + spans[i].length; }
    size_t startOf(size_t i) const { return spans[i].start; }

private:
    struct Span {
        size_t start;
        size_t length;
    };

    void scan();
    size_t skipQuote(size_t at) const;
    size_t skipGroup(size_t at) const;
    size_t skipPlain(size_t at) const;

    std::string_view line;
    TokenList tokens;
    std::vector<Span> spans;
    bool placed = false;
};
