#pragma once

#include <string>
#include <string_view>
#include <vector>

using TokenList = std::vector<std::string>;

// Splits a script line into tokens. Blanks (space, tab and comma) separate tokens;
// a double-quoted text and a parenthesised group each make one token that keeps its
// blanks; a backslash escapes the next quote, parenthesis or backslash.
class Tokenizer {
public:
    static TokenList tokenize(std::string_view text);
    // The same, but an escaped n is a line break instead of nothing: how an Objects line
    // writes a text of several lines.
    static TokenList tokenizeWithLineBreaks(std::string_view text);
    // Drops outer spaces, tabs, CR and LF, then one pair of enclosing double quotes.
    static void trimText(std::string& text);
    // The same cleaning on a view: the result is a part of text.
    static std::string_view trimmedView(std::string_view text);

private:
    enum class Mode { Plain, Quote, Group };

    Tokenizer(TokenList& tokens, bool lineBreaks) : tokens(tokens), lineBreaks(lineBreaks) {}
    static TokenList split(std::string_view text, bool lineBreaks);
    void take(char c);
    void takeBlank(char c);
    void takeDelimiter(char c);
    void takeBackslash();
    void takeOrdinary(char c);
    void flush();
    void finish();

    TokenList& tokens;
    std::string token;
    Mode mode = Mode::Plain;
    int depth = 0;  // parentheses opened inside a group
    bool escape = false;
    bool fresh = true;    // nothing ordinary since the last flush
    bool quoted = false;  // the token was opened by a quote in plain mode
    bool closed = false;  // a group has just been closed
    bool lineBreaks = false;  // an escaped n gives a line break
};
