#include "tests/app/ProcessRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/GlWindow.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

[[noreturn]] void startChild(const std::string& program, const std::vector<std::string>& args,
                             const std::string& folder,
                             const std::vector<std::pair<std::string, const char*>>& environment,
                             const std::string& outPath, const std::string& errPath) {
    for (const auto& [name, value] : environment) {
        if (value != nullptr) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

}  // namespace

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder,
                         const std::vector<std::pair<std::string, const char*>>& environment,
                         int timeoutSeconds, const std::function<void()>& meanwhile) {
    TempDir capture;
    const std::string outPath = capture.file("out");
    const std::string errPath = capture.file("err");
    ProcessResult result;
    const pid_t child = fork();
    if (child < 0) return result;
    if (child == 0) startChild(program, args, folder, environment, outPath, errPath);
    if (meanwhile) meanwhile();
    int status = 0;
    bool finished = false;
    for (int waited = 0; waited < timeoutSeconds * 20 && !finished; ++waited) {
        finished = waitpid(child, &status, WNOHANG) == child;
        if (!finished) usleep(50000);
    }
    if (!finished) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    if (finished && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    return result;
}

std::vector<std::string> engineLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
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
