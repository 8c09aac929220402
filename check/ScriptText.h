#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script/ScriptSource.h"

// The script's lines as written, read again for the mistakes only the text shows: a time
// of one number ("#12"), a beat at or past the bar's beat count, a ramp with a negative
// duration, an unbalanced parenthesis, a buffer size that is not a number. The engine's
// reader accepts each of them and draws something else than meant.
class ScriptText {
public:
    // False when the file cannot be read (it could a moment ago).
    bool load(const std::string& path);
    // Each a line "warning: FILE(LINE): ...", in block order: Header, Resources, Objects,
    // Script, then the sub-scripts as they stand in the file.
    std::vector<std::string> warnings(int32_t beatsPerBar);
    // The file line of a block's name line ("Sub:fade"); 0 when the block is missing.
    int32_t blockLine(const std::string& name);

private:
    void checkParentheses(const std::string& line, int32_t lineNumber);
    void checkBufferSize(const std::string& line, int32_t lineNumber);
    void checkTimes(const std::string& line, int32_t lineNumber, int32_t beatsPerBar);
    void checkTime(const std::string& token, int32_t lineNumber, int32_t beatsPerBar);
    void checkDurations(const std::string& line, int32_t lineNumber, int32_t beatsPerBar);
    void warn(int32_t lineNumber, const std::string& message);

    std::string file;
    ScriptSource source;
    std::vector<std::string> found;
};
