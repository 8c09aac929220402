#include "tests/model3ds/ModelInfoRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

std::string ReadAll(std::FILE* file) {
    std::string text;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, file) != nullptr) text += chunk;
    return text;
}

}  // namespace

ProgramRun RunModelInfo(const std::vector<std::string>& arguments) {
    ProgramRun run;
    // A file of its own, since test cases may run side by side.
    char errPath[] = "/tmp/model-info-stderr-XXXXXX";
    const int errFile = mkstemp(errPath);
    if (errFile < 0) return run;
    close(errFile);
    std::string command = MODEL_INFO_PATH;
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    command += std::string(" 2>'") + errPath + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    run.out = ReadAll(pipe);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (std::FILE* err = std::fopen(errPath, "r")) {
        run.err = ReadAll(err);
        std::fclose(err);
    }
    std::remove(errPath);
    return run;
}

ProgramRun RunModelInfo(const std::string& argument) {
    return RunModelInfo(std::vector<std::string>{argument});
}
