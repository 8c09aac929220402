#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GlWindow.h"

// A program started in the background in a folder, for tests that talk to it while it
// runs. Its output goes to files that can be read at any time; a program still running
// when this goes away is killed.
class RunningProgram {
public:
    // environment: changes to this process's environment for the program; a value of
    // nullptr removes the variable.
    RunningProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& folder,
                   const std::vector<std::pair<std::string, const char*>>& environment);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool isStarted() const { return child > 0; }
    pid_t pid() const { return child; }
    // Standard output and error as written so far.
    std::string out() const;
    std::string err() const;
    // Whether the program has ended (or never started), without waiting; wait then gives
    // its status at once.
    bool hasEnded();
    // Waits at most timeoutSeconds for the program to end: its exit status, or -1 when
    // it was killed (also for running too long) or did not start.
    int wait(int timeoutSeconds);

private:
    TempDir capture;
    pid_t child = -1;
    bool ended = false;
    int status = -1;
};

// Polls ready every 20 ms until it holds (true) or seconds have passed (false): for tests
// that wait for a running program to reach a point.
bool waitUntil(const std::function<bool()>& ready, int seconds);
