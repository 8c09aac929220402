#pragma once

#include <string>
#include <vector>

class ShowFacts;

// The mistakes of a show's objects, pipes and buffers that give a wrong picture and no
// message: 3DS objects with no camera before them, buffers shown but never filled, pipes
// drawn into buffers nobody takes or larger than the picture, buffers captured from pipes
// of another size, objects never enabled or sharing a name, sub-scripts never called,
// pictures never used. Each is one line beginning "warning: ", with the file line where
// the script says what is wrong.
std::vector<std::string> showWarnings(const ShowFacts& facts);
