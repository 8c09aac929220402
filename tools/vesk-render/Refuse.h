#pragma once

#include <string>

// Prints line on stderr as one of vesk-render's refusals, "vesk-render: " before it, and
// gives false for the caller to return.
bool refuse(const std::string& line);
