#pragma once

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"

// The model-info program run as users run it, from the test's working folder, with what
// it printed.
ProcessResult RunModelInfo(const std::vector<std::string>& arguments);
ProcessResult RunModelInfo(const std::string& argument);
