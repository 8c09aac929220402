/*
 * Wraps one runProgram call; the single-string overload passes the other a one-element list.
 */
#include "tests/model3ds/ModelInfoRun.h"

ProcessResult RunModelInfo(const std::vector<std::string>& arguments) {
    return runProgram(MODEL_INFO_PATH, arguments, ".", {});
}

ProcessResult RunModelInfo(const std::string& argument) {
    return RunModelInfo(std::vector<std::string>{argument});
}
