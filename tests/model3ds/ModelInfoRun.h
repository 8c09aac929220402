#pragma once

#include <string>
#include <vector>

// The model-info program run as users run it, with what it printed.
struct ProgramRun {
    std::string out;
    std::string err;
    int status = -1;  // exit status; -1 when it did not end normally
};

// Each argument is quoted for the shell, so it must hold no single quote.
ProgramRun RunModelInfo(const std::vector<std::string>& arguments);
ProgramRun RunModelInfo(const std::string& argument);
