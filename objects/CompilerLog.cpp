/*
 * Rewrites a shader compiler's log so that its messages name a source file and that file's own
 * line numbers. The compiled text has frontLines lines ahead of the file's first line, and these
 * are subtracted from each reported number. map cuts the log into trimmed lines, and mapLine
 * splits each into severity, place and message. A line whose place cannot be read is still passed
 * on, with just the file name in front.
 */
#include "objects/CompilerLog.h"

#include <cctype>
#include <utility>

namespace {

bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Reads digits at text[i]; false when there are none.
bool readNumber(const std::string& text, size_t& i, int& value) {
    if (i >= text.size() || !isDigit(text[i])) return false;
    value = 0;
    while (i < text.size() && isDigit(text[i])) {
        // Stops growing at nine significant digits, at most 999999999, so the int cannot overflow;
        // further digits are still skipped so that parsing resumes behind the number.
        if (value < 100000000) value = value * 10 + (text[i] - '0');
        ++i;
    }
    return true;
}

void skipBlanks(const std::string& text, size_t& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
}

// "S:L", "S:L(C)" or "S(L)" at text[i], then the separator; line and the rest's start.
bool readPlace(const std::string& text, size_t i, int& line, size_t& rest) {
    int source = 0;
    // The leading number is only checked for and then dropped. i is a copy, so a failed attempt
    // leaves the caller's position alone.
    if (!readNumber(text, i, source)) return false;
    if (i < text.size() && text[i] == ':') {
        ++i;
        if (!readNumber(text, i, line)) return false;
        if (i < text.size() && text[i] == '(') {
            int column = 0;
            ++i;
            if (!readNumber(text, i, column) || i >= text.size() || text[i] != ')') return false;
            ++i;
        }
    } else if (i < text.size() && text[i] == '(') {
        ++i;
        if (!readNumber(text, i, line) || i >= text.size() || text[i] != ')') return false;
        ++i;
    } else {
        return false;
    }
    skipBlanks(text, i);
    // Without this colon the numbers are taken as part of the message, not as a place.
    if (i >= text.size() || text[i] != ':') return false;
    ++i;
    skipBlanks(text, i);
    rest = i;
    return true;
}

// A leading "ERROR: " or "WARNING: " (ANGLE and others put it before the place).
std::string severityPrefix(const std::string& text, size_t& i) {
    for (const char* word : {"ERROR: ", "WARNING: "}) {
        const std::string prefix(word);
        if (text.compare(0, prefix.size(), prefix) == 0) {
            i = prefix.size();
            return prefix;
        }
    }
    i = 0;
    return std::string();
}

std::string trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])) != 0) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

CompilerLog::CompilerLog(std::string fileName, int frontLines, int fileLines)
    : fileName(std::move(fileName)), frontLines(frontLines), fileLines(fileLines) {}

std::vector<std::string> CompilerLog::map(const std::string& log) const {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < log.size()) {
        // The last line may lack a newline; it then runs to the end of the log.
        size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        const std::string line = trimmed(log.substr(start, end - start));
        // Some drivers end their log with a NUL inside the length they report.
        if (!line.empty() && line[0] != '\0') lines.push_back(mapLine(line));
        start = end + 1;
    }
    return lines;
}

std::string CompilerLog::mapLine(const std::string& line) const {
    size_t i = 0;
    const std::string prefix = severityPrefix(line, i);
    int whole = 0;
    size_t rest = 0;
    if (!readPlace(line, i, whole, rest)) return fileName + ": " + line;
    const int fileLine = whole - frontLines;
    const std::string message = prefix + line.substr(rest);
    if (fileLine < 1 || fileLine > fileLines) return fileName + ": " + message;
    return fileName + "(" + std::to_string(fileLine) + "): " + message;
}
