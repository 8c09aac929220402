#pragma once

#include <string>
#include <vector>

#include "runtime/DisplaySettings.h"

class Demo;

// The mistakes that give a wrong picture and no message, found in a show that has been
// read: 3DS objects with no camera before them, buffers shown but never filled, pipes
// drawn into buffers nobody takes or larger than the picture, buffers captured from pipes
// of another size, objects never enabled, sub-scripts never called, pictures never used.
// Each is one line beginning "warning: ". display is the show's own record.
std::vector<std::string> showWarnings(const Demo& show, const DisplaySettings& display);
