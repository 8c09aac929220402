#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The script file, read once and kept as cleaned lines with an index of where each text
// first stands. A block lookup then costs one index probe instead of a scan of the file,
// yet it reports exactly the line counts a scan from the first line would give.
class ScriptSource {
public:
    // Reads the whole file; false when it cannot be opened.
    bool loadFile(const std::string& path);
    // Uses text as the file's contents (tests, fuzzing).
    void loadText(const std::string& text);
    bool isLoaded() const { return loaded; }

    // Looks for the first line whose cleaned text equals name. linesRead becomes the
    // 1-based number of that line, or, when there is none, the number of lines a scan
    // reads to the end of the file (one more than the line ends it holds).
    bool findBlock(const std::string& name, int32_t& linesRead);
    // Appends the lines after the last found name line up to the next "End" line, or to
    // the end of the file when there is none.
    void readBlock(std::vector<std::string>& lines) const;

    // The cleaning every line gets when read: trim, cut at the first "//", trim again.
    static std::string cleanLine(const std::string& raw);

private:
    void indexLines();

    std::vector<std::string> cleanedLines;
    std::unordered_map<std::string, size_t> firstLineOf;
    size_t blockStart = 0;  // index of the line after the last found name line
    bool loaded = false;
};
