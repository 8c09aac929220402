#pragma once

#include <string>

#include "tests/app/RenderedFiles.h"

// The whole screen of an X display as it is shown, top row first: what a viewer sees of
// a full-screen program. False when the display or its pixels cannot be read.
bool grabScreen(const std::string& displayName, RgbPicture& picture);
