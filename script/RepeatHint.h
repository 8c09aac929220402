#pragma once

#include <cstddef>
#include <string>

class WrittenLine;

// The third line of an event line's Syntax error when its end reads like a repeat written
// wrong: another word where times or until belongs ("every #0.1 for 16"), the word left
// out ("every #0.1 16"), no every and interval ("times 16"), or nothing after the
// interval ("every #0.1"). Empty for every other line.
class RepeatHint {
public:
    // count: the line's tokens before a repeat clause that reads right, all of them when
    // none does.
    static std::string forEvent(const WrittenLine& line, size_t count);

private:
    static std::string limitWord(const WrittenLine& line);
    static std::string missingInterval(const WrittenLine& line);
    static std::string missingLimit(const WrittenLine& line);
};
