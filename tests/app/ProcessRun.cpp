/*
 * Runs a program to its end on top of RunningProgram and gathers its status and output, and
 * filters library notices out of captured text.
 */
#include "tests/app/ProcessRun.h"

#include <sstream>

#include "tests/app/RunningProgram.h"

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder,
                         const std::vector<std::pair<std::string, const char*>>& environment,
                         int timeoutSeconds, const std::function<void()>& meanwhile) {
    RunningProgram running(program, args, folder, environment);
    ProcessResult result;
    if (!running.isStarted()) return result;
    // Runs before the wait begins, so the time it takes does not count against timeoutSeconds.
    if (meanwhile) meanwhile();
    result.status = running.wait(timeoutSeconds);
    // Read only after the wait, when the program has ended or been killed.
    result.out = running.out();
    result.err = running.err();
    return result;
}

std::vector<std::string> engineLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // rfind from position 0 can match only at the start, so a line that has the text further
        // in is kept.
        if (line.rfind("ALSA lib ", 0) == 0) continue;
        // SDL's disk audio driver announces itself: in three lines on SDL 1.2, in two
        // lines of SDL2's log on SDL 1.2 over SDL2.
        if (line.rfind("WARNING: You are using the SDL disk writer", 0) == 0) continue;
        if (line.rfind(" Writing to file [", 0) == 0) continue;
        if (line.rfind("CRITICAL: You are using the SDL disk i/o audio driver!", 0) == 0) continue;
        if (line.rfind("CRITICAL:  Writing to file [", 0) == 0) continue;
        if (line.empty()) continue;
        lines.push_back(line);
    }
    return lines;
}
