#pragma once

#include <string>
#include <vector>

// The name a mistyped one was most likely meant as, for a "did you mean": the candidate
// fewest edits away (a letter added, dropped or changed, two neighbours swapped), ignoring
// case, and only when that is a small part of the word; "" when nothing is that near.
class NearestName {
public:
    static std::string find(const std::string& written, const std::vector<std::string>& names);
    // Edits that turn one into the other, ignoring case.
    static size_t editDistance(const std::string& a, const std::string& b);
};
