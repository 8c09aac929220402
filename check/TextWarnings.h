#pragma once

#include <string>
#include <vector>

class ShowFacts;

// Texts whose words are not UTF-8, one line beginning "warning: " per text at its Objects
// line; and letters a text's font does not have, which the text shows as the font's
// missing-letter box: one line per font and letter, at the line of the first text that
// uses it.
std::vector<std::string> textWarnings(const ShowFacts& facts);
