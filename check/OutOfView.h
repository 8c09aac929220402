#pragma once

#include <string>
#include <vector>

class ShowFacts;

// Layers that are enabled but lie wholly outside the view for as long as they are, so
// they draw nothing: pixels written where view units were meant ("pos.x = -400" in a view
// 200 units wide). Each a line "warning: FILE(LINE): ...".
std::vector<std::string> outOfViewWarnings(const ShowFacts& facts);
