#pragma once

#include <string>
#include <vector>

class Demo;

// The mistakes that give a wrong picture and no message, found in a show that has been
// read: 3DS objects with no camera before them, buffers shown but never filled, pipes
// drawn into buffers nobody takes, objects never enabled, sub-scripts never called,
// pictures never used. Each is one line beginning "warning: ".
std::vector<std::string> showWarnings(const Demo& show);
