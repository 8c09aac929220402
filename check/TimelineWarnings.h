#pragma once

#include <string>
#include <vector>

class ShowFacts;

// The mistakes of a show's timeline that draw wrong without a word: a capturing layer
// declared before objects of its pipe that it should capture, capture feedback and an echo
// layer's alpha that add up to a whiteout, alpha keyed on a layer that is opaque all along,
// and a disable in a pipe where the object is never enabled while it is on in another.
// Each is one line beginning "warning: ", with the file line where the script says it.
std::vector<std::string> timelineWarnings(const ShowFacts& facts);
