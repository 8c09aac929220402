#pragma once

#include <string>

// What the vesk-render tests share beyond running programs.

// The program's path on PATH, or "" when it is not there.
std::string onPath(const std::string& name);

// The mean absolute difference of two pictures' bytes; huge when their sizes differ or
// both are empty.
double meanError(const std::string& a, const std::string& b);
