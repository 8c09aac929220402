#pragma once

#include <string>
#include <vector>

// Turns a GLSL compiler's or linker's log about the engine's whole text into lines about
// the shader file: "data/glow.frag(12): error: ...", with the file's own line numbers.
// Drivers write their places differently; these are read:
//   Mesa            0:12(5): error: ...
//   NVIDIA          0(12) : error C0000: ...
//   ANGLE, AMD ...  ERROR: 0:12: ...
// A line with no place, or with one in the engine's own text, is named by the file alone.
class CompilerLog {
public:
    // frontLines: lines the engine put before the file; fileLines: the file's lines.
    CompilerLog(std::string fileName, int frontLines, int fileLines);
    std::vector<std::string> map(const std::string& log) const;
    std::string mapLine(const std::string& line) const;

private:
    std::string fileName;
    int frontLines = 0;
    int fileLines = 0;
};
