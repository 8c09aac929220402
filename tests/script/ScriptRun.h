#pragma once

#include <string>
#include <vector>

#include "tests/script/RecordingHost.h"

// Runs the reader on a script the way the runtime does: the text is written to
// data/script.txt in a fresh temporary folder that becomes the working directory, the
// given phases run in order until one returns false, and the host calls and the lines
// printed on stderr are collected. The working directory is restored afterwards.
struct ScriptRun {
    enum Phase { Header, Resources, Objects, Script };

    bool result = false;
    std::vector<std::string> calls;
    std::vector<std::string> errors;  // stderr, one entry per line

    static ScriptRun of(const std::string& script, const std::vector<Phase>& phases,
                        RecordingHost host = RecordingHost());
    static ScriptRun ofScript(const std::string& script) { return of(script, {Script}); }
};

// A temporary folder that is the working directory while the object lives.
class TemporaryShowFolder {
public:
    TemporaryShowFolder();
    ~TemporaryShowFolder();
    void writeScript(const std::string& text) const;
    void removeScript() const;

private:
    std::string folder;
    std::string previous;
};

std::vector<std::string> splitLines(const std::string& text);
