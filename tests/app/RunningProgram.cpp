/*
 * Forks and executes a program with its output sent to two files in a temporary folder, and
 * follows its end with waitpid. Once hasEnded or wait has reaped the child, ended is set, and
 * later calls use the stored status instead of waiting on a pid the system may have given away
 * again. Files, unlike pipes, do not block the program when nobody reads them.
 */
#include "tests/app/RunningProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/app/RenderedFiles.h"

namespace {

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
    // _exit skips the exit handlers and stdio buffers copied from the parent, which exit would run
    // and flush a second time.
    if (out < 0 || err < 0 || chdir(folder.c_str()) != 0) _exit(127);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // Returns only on failure. It searches no PATH, and as chdir came first, a relative program
    // path is taken from folder.
    execv(program.c_str(), argv.data());
    _exit(127);
}

}  // namespace

RunningProgram::RunningProgram(
    const std::string& program, const std::vector<std::string>& args, const std::string& folder,
    const std::vector<std::pair<std::string, const char*>>& environment) {
    const std::string outPath = capture.file("out");
    const std::string errPath = capture.file("err");
    child = fork();
    if (child == 0) startChild(program, args, folder, environment, outPath, errPath);
}

RunningProgram::~RunningProgram() {
    if (child > 0 && !ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

std::string RunningProgram::out() const {
    return fileBytes(capture.file("out"));
}

std::string RunningProgram::err() const {
    return fileBytes(capture.file("err"));
}

bool RunningProgram::hasEnded() {
    if (child <= 0 || ended) return true;
    int raw = 0;
    if (waitpid(child, &raw, WNOHANG) != child) return false;
    ended = true;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return true;
}

int RunningProgram::wait(int timeoutSeconds) {
    if (child <= 0 || ended) return status;
    int raw = 0;
    bool finished = false;
    // Twenty polls of 50 ms make a second, so a timeout of 60 allows 1200 polls.
    for (int waited = 0; waited < timeoutSeconds * 20 && !finished; ++waited) {
        finished = waitpid(child, &raw, WNOHANG) == child;
        if (!finished) usleep(50000);
    }
    if (!finished) {
        kill(child, SIGKILL);
        // SIGKILL cannot be caught, so this wait is short; it keeps the child from staying a
        // zombie.
        waitpid(child, &raw, 0);
    }
    ended = true;
    // A program that had to be given up on counts as -1, even if it exited by itself just before
    // the kill.
    status = finished && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return status;
}

bool waitUntil(const std::function<bool()>& ready, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ready()) {
        // Checked only after ready has failed, so ready is asked at least once even when seconds
        // is 0.
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
