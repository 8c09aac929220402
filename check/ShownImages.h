#pragma once

#include <string>
#include <vector>

class ShowFacts;

// The images a layer's "show" parameter can pick over the whole show, each once, in the
// order the layer lists them: the value of every key and every whole number a ramp passes
// on its way. A name in the list that "show" never picks is never drawn or captured.
std::vector<std::string> shownImages(const ShowFacts& facts, int layer);
