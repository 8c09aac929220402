/*
 * Finds where each token of a script line stands, so that copies can be built with one place
 * changed. The constructor tokenizes the text, then scan() walks it again and checks its spans
 * against those tokens. Only a full match sets placed; the editing methods index spans unchecked,
 * so they need valid() to be true. The text is held as a view and must outlive the object.
 */
#include "script/WrittenLine.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == ',';
}

}  // namespace

bool WrittenLine::looksLikeTime(const std::string& token) {
    if (!token.empty() && token[0] == '%') return true;
    if (token.size() < 2 || (token[0] != '#' && token[0] != '@')) return false;
    for (size_t i = 1; i < token.size(); ++i) {
        const char c = token[i];
        if ((c < '0' || c > '9') && c != '.' && c != '-') return false;
    }
    return true;
}

WrittenLine::WrittenLine(std::string_view text) : line(text), tokens(Tokenizer::tokenize(text)) {
    scan();
}

// The tokenizer's rules for the common case: blanks separate, a quote runs to the next
// quote, a group to its matching parenthesis. A line with a backslash is left alone; for
// the rest the scan must find exactly the tokenizer's tokens, or no hint is given.
void WrittenLine::scan() {
    if (line.find('\\') != std::string_view::npos) return;
    size_t at = 0;
    while (at < line.size()) {
        if (isBlank(line[at])) {
            ++at;
            continue;
        }
        const size_t end = line[at] == '"'   ? skipQuote(at)
                           : line[at] == '(' ? skipGroup(at)
                                             : skipPlain(at);
        spans.push_back(Span{at, end - at});
        at = end;
    }
    // Text glued to a quote is caught here: a"b" makes two spans but one token.
    if (spans.size() != tokens.size()) return;
    for (size_t i = 0; i < spans.size(); ++i) {
        std::string_view inner = written(i);
        if (!inner.empty() && (inner.front() == '"' || inner.front() == '(')) {
            // A lone delimiter has size 1, where size() - 2 would wrap around.
            inner = inner.substr(1, inner.size() >= 2 ? inner.size() - 2 : 0);
        }
        if (Tokenizer::trimmedView(inner) != Tokenizer::trimmedView(tokens[i]) &&
            inner != tokens[i]) {
            return;
        }
    }
    placed = true;
}

size_t WrittenLine::skipQuote(size_t at) const {
    const size_t close = line.find('"', at + 1);
    return close == std::string_view::npos ? line.size() : close + 1;
}

// The tokenizer counts parentheses inside quotes, this does not: (a ")" b) is one span against two
// tokens, so scan() refuses the line.
size_t WrittenLine::skipGroup(size_t at) const {
    int depth = 0;
    bool inQuote = false;
    for (size_t i = at + 1; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') inQuote = !inQuote;
        if (inQuote) continue;
        if (c == '(') ++depth;
        // In (a (b) c) the first closing parenthesis finds depth 1 and lowers it; the second finds
        // 0 and ends the group.
        if (c == ')' && depth-- == 0) return i + 1;
    }
    return line.size();
}

size_t WrittenLine::skipPlain(size_t at) const {
    size_t i = at;
    while (i < line.size() && !isBlank(line[i]) && line[i] != '"' && line[i] != '(') ++i;
    return i;
}

// Delimiters belong to the span and go with it: replacing token 1 of a (b) c with d gives a d c.
std::string WrittenLine::replaced(size_t i, std::string_view with) const {
    std::string text(line.substr(0, spans[i].start));
    text += with;
    text += line.substr(endOf(i));
    return text;
}

// Adds no blank of its own, so text must bring any separator it needs.
std::string WrittenLine::inserted(size_t i, std::string_view text) const {
    const size_t at = i < spans.size() ? spans[i].start : line.size();
    std::string result(line.substr(0, at));
    result += text;
    result += line.substr(at);
    return result;
}

std::string WrittenLine::grouped(size_t first, size_t last) const {
    std::string text(line.substr(0, spans[first].start));
    text += "(";
    text += line.substr(spans[first].start, endOf(last) - spans[first].start);
    text += ")";
    text += line.substr(endOf(last));
    return text;
}
