#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class WrittenLine;

// The third line of a "Syntax error": the nearest form of the block and what differs,
// said as the line to write instead. Empty when the line is too far from every form to
// guess. Hints only read the line; a "rand" form in it is never drawn.
class SyntaxHint {
public:
    static std::string forResource(std::string_view line);
    static std::string forObject(std::string_view line);
    static std::string forEvent(std::string_view line);
    static std::string forHeader(std::string_view line);
    // The third line of "Undeclared identifier": the header key nearest the one written.
    static std::string forHeaderKey(std::string_view line);
    // The third line of "Parameter undeclared": reference is the "%" token as written,
    // passed the number of parameters the call gave; inScriptBlock when the line is the
    // Script block's own, which takes none.
    static std::string forParameter(const std::string& reference, size_t passed,
                                    bool inScriptBlock);

private:
    // Mistakes of numbers and blanks that every block shares, and a block's missing End.
    static std::string commonMistake(const WrittenLine& line, size_t count);
    static std::string missingEnd(const WrittenLine& line);
    static std::string decimalComma(const WrittenLine& line, size_t count);
    static std::string gluedEquals(const WrittenLine& line, size_t count);
    static std::string exponent(const WrittenLine& line, size_t count);
    static std::string bareRandom(const WrittenLine& line, size_t count);
    // The Script block's own.
    static std::string bareTime(const WrittenLine& line);
    static std::string bareLength(const WrittenLine& line, size_t count);
    static std::string eventWord(const WrittenLine& line, size_t count);
    static std::string ungroupedList(const WrittenLine& line, size_t count);
    static std::string rampKeyword(const WrittenLine& line, size_t count);
    static std::string levelKeyword(const WrittenLine& line, size_t count);
};
