#include "script/Tokenizer.h"

namespace {

bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::string_view Tokenizer::trimmedView(std::string_view text) {
    size_t first = 0;
    size_t end = text.size();
    while (first < end && isTrimmed(text[first])) ++first;
    while (end > first && isTrimmed(text[end - 1])) --end;
    text = text.substr(first, end - first);
    if (!text.empty() && text.front() == '"' && text.back() == '"') {
        // A lone quote leaves an empty view that still points into text, so callers can
        // take its offset.
        text = text.size() == 1 ? text.substr(1) : text.substr(1, text.size() - 2);
    }
    return text;
}

void Tokenizer::trimText(std::string& text) {
    text = std::string(trimmedView(text));
}

TokenList Tokenizer::tokenize(std::string_view text) {
    return split(text, false);
}

TokenList Tokenizer::tokenizeWithLineBreaks(std::string_view text) {
    return split(text, true);
}

TokenList Tokenizer::split(std::string_view text, bool lineBreaks) {
    TokenList tokens;
    Tokenizer tokenizer(tokens, lineBreaks);
    for (char c : text) tokenizer.take(c);
    tokenizer.finish();
    return tokens;
}

void Tokenizer::take(char c) {
    if (c == ' ' || c == '\t' || c == ',') {
        takeBlank(c);
    } else if (c == '"' || c == '(' || c == ')') {
        takeDelimiter(c);
    } else if (c == '\\') {
        takeBackslash();
    } else {
        takeOrdinary(c);
    }
}

void Tokenizer::takeBlank(char c) {
    escape = false;
    if (mode != Mode::Plain) {
        token += c;
    } else if (!fresh) {
        flush();
    }
}

void Tokenizer::takeDelimiter(char c) {
    if (escape) {
        token += c;
        escape = false;
    } else if (c == '"') {
        if (mode == Mode::Quote) {
            mode = Mode::Plain;
        } else if (mode == Mode::Group) {
            token += c;
        } else {
            mode = Mode::Quote;
            quoted = true;  // text before the quote stays at the front of the token
        }
    } else if (c == '(') {
        if (mode == Mode::Plain) {
            flush();
            mode = Mode::Group;
        } else {
            if (mode == Mode::Group) ++depth;
            token += c;
        }
    } else if (mode == Mode::Group && depth == 0) {
        mode = Mode::Plain;
        closed = true;
    } else {
        if (depth > 0) --depth;
        token += c;
    }
    // A closing quote or parenthesis always ends the token, and so does an escaped one
    // in plain mode.
    if (mode == Mode::Plain) flush();
}

void Tokenizer::takeBackslash() {
    if (escape) token += '\\';
    escape = !escape;
}

void Tokenizer::takeOrdinary(char c) {
    fresh = false;
    if (escape) {
        escape = false;  // an escaped ordinary character is dropped
        if (lineBreaks && c == 'n') token += '\n';
    } else {
        token += c;
    }
}

void Tokenizer::flush() {
    if (!quoted) trimText(token);
    // An empty group "()" still counts: it is the argument list of "camera ()".
    if (!token.empty() || closed) {
        tokens.push_back(token);
        token.clear();
    }
    fresh = true;
    quoted = false;
    closed = false;
}

void Tokenizer::finish() {
    // An unclosed quote or group keeps the rest of the line as one token, uncleaned.
    if (!token.empty()) tokens.push_back(token);
}
