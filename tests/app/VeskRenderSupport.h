#pragma once

#include <string>

// What the vesk-render tests share beyond running programs.

// The program's path on PATH, or "" when it is not there.
std::string onPath(const std::string& name);
