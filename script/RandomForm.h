#pragma once

#include <string>

// The value of a script's "rand (low high step)" form: a multiple of step between low
// and high, drawn from nextRandom.
class RandomForm {
public:
    // bounds is the text after "rand"; returns the drawn value's text (five significant
    // digits). A range with no values, or one with no finite size (a step of 0), gives "0".
    static std::string draw(const std::string& bounds);
};
