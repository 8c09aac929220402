#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/BlockLines.h"

// The script file, read once and kept whole, with the cleaned extent of every line and
// an index of where each block name line first stands. A block lookup then costs one
// index probe instead of a scan of the file, and every line keeps its place in the file.
class ScriptSource {
public:
    // Reads the whole file; false when it cannot be opened.
    bool loadFile(const std::string& path);
    // Uses text as the file's contents (tests, fuzzing).
    void loadText(std::string text);
    bool isLoaded() const { return loaded; }

    // Looks for the first line whose cleaned text equals name.
    bool findBlock(const std::string& name);
    // Appends the lines after the last found name line up to the next "End" line, or to
    // the end of the file when there is none (nothing when the lookup failed), and sets
    // where they stand. The views stay valid until other text is loaded.
    void readBlock(BlockLines& block) const;

    // The cleaning every line gets when read: trim, cut at the first "//", trim again.
    static std::string_view cleanLine(std::string_view raw);

private:
    struct Extent {
        size_t offset;
        size_t length;
    };

    std::string_view lineAt(size_t index) const {
        return std::string_view(text).substr(lines[index].offset, lines[index].length);
    }
    // The names the phases and sub-script calls look up; only these are indexed.
    static bool isBlockName(std::string_view line);
    bool scanFor(const std::string& name, size_t& index) const;
    void indexLines();

    std::string text;
    std::vector<Extent> lines;  // cleaned text of each line, inside `text`
    std::unordered_map<std::string_view, size_t> firstLineOf;
    size_t blockStart = 0;  // index of the line after the last found name line
    bool loaded = false;
};
