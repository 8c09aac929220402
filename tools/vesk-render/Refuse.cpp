/*
 * Writes the prefixed line and returns false whatever fprintf reports.
 */
#include "tools/vesk-render/Refuse.h"

#include <cstdio>

bool refuse(const std::string& line) {
    std::fprintf(stderr, "vesk-render: %s\n", line.c_str());
    return false;
}
