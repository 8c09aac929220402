#pragma once

#include <string>

// Text as one word for a POSIX shell, for command lines printed for people to paste.
class ShellQuote {
public:
    // In single quotes, each single quote inside written as '\''.
    static std::string quote(const std::string& text);
};
