#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// A block's cleaned lines, in file order, empty ones included, and where they stand in
// the file: the first is line firstLineNumber (1-based, every line of the file counted,
// blank and comment-only ones too) and the others follow it one by one, so a diagnostic
// can name any of them without a scan. The views point into the script text the parser
// holds, which stays as it is once read.
struct BlockLines {
    std::vector<std::string_view> lines;
    int32_t firstLineNumber = 0;

    int32_t lineNumber(size_t index) const { return firstLineNumber + static_cast<int32_t>(index); }
};
