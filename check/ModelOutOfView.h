#pragma once

#include <string>
#include <vector>

class ShowFacts;

// 3ds models that are enabled but lie wholly outside their camera's view for as long as
// they are, so they draw nothing: a model placed behind the camera, past its far plane or
// off to a side. Each a line "warning: FILE(LINE): ...".
std::vector<std::string> modelOutOfViewWarnings(const ShowFacts& facts);
