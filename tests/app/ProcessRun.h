#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// What a finished program left behind.
struct ProcessResult {
    int status = -1;  // exit status; -1 when it was killed or did not start
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs program with args in folder, with the given environment changes (a value of
// nullptr removes the variable), and waits at most timeoutSeconds before killing it.
// meanwhile, if given, runs in this process once the program has started.
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder,
                         const std::vector<std::pair<std::string, const char*>>& environment,
                         int timeoutSeconds = 60, const std::function<void()>& meanwhile = nullptr);

// The non-empty lines of text without their line ends, leaving out what the libraries
// below the engine print on their own (ALSA's complaints about a missing sound card,
// SDL's disk audio notice on either SDL 1.2).
std::vector<std::string> engineLines(const std::string& text);
