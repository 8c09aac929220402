/*
 * Gives a test a disposable working directory and turns one reading of a script into values it can
 * compare. The run writes the text to disk, captures stderr, lets one parser go through the
 * phases, then copies out the host's calls and the split output. Since the working directory and
 * the stderr capture belong to the whole process, runs must not overlap.
 */
#include "tests/script/ScriptRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "script/ScriptParser.h"

TemporaryShowFolder::TemporaryShowFolder() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) != nullptr) previous = cwd;
    // mkdtemp writes the final name over the X characters, so this must be a writable array.
    char pattern[] = "/tmp/vesk-script-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    folder = made != nullptr ? made : "/tmp";
    mkdir((folder + "/data").c_str(), 0755);
    EXPECT_EQ(chdir(folder.c_str()), 0);
}

// Innermost first, because rmdir removes only empty directories.
TemporaryShowFolder::~TemporaryShowFolder() {
    removeScript();
    rmdir((folder + "/data").c_str());
    rmdir(folder.c_str());
    if (!previous.empty() && chdir(previous.c_str()) != 0) std::perror("chdir");
}

void TemporaryShowFolder::writeScript(const std::string& text) const {
    // Binary mode keeps "\r\n" and byte order marks as the test wrote them.
    std::ofstream file(folder + "/data/script.txt", std::ios::binary);
    file << text;
}

void TemporaryShowFolder::removeScript() const {
    std::remove((folder + "/data/script.txt").c_str());
}

// "a\n\nb\n" gives "a", "" and "b": blank lines count, a final newline adds nothing.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

ScriptRun ScriptRun::of(const std::string& script, const std::vector<Phase>& phases,
                        RecordingHost host) {
    TemporaryShowFolder folder;
    folder.writeScript(script);
    ScriptRun run;
    testing::internal::CaptureStderr();
    {
        ScriptParser parser(host);
        for (Phase phase : phases) {
            switch (phase) {
                case Header:
                    run.result = parser.readHeaderBlock();
                    break;
                case Resources:
                    run.result = parser.readResourcesBlock();
                    break;
                case Objects:
                    run.result = parser.readObjectsBlock();
                    break;
                case Script:
                    run.result = parser.readScriptBlock();
                    break;
            }
            // Leaves the loop, so result is that of the last phase run.
            if (!run.result) break;
        }
    }
    run.errors = splitLines(testing::internal::GetCapturedStderr());
    run.calls = host.calls;
    return run;
}
