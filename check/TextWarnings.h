#pragma once

#include <string>
#include <vector>

class ShowFacts;

// Letters a text's font does not have: the text shows the font's missing-letter box in
// their place. One line beginning "warning: " per font and letter, at the Objects line
// of the first text that uses it.
std::vector<std::string> textWarnings(const ShowFacts& facts);
