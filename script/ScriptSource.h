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
    // Far beyond any show, and small enough that the text and its line table always fit
    // in memory.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    // NotAFile: a named pipe, a socket or a device, refused before any read.
    enum class LoadResult { Loaded, CannotOpen, CannotRead, TooLarge, NotAFile };

    // Reads the whole file. Nothing is kept unless the result is Loaded.
    LoadResult loadFile(const std::string& path);
    // Uses text as the file's contents (tests, fuzzing); false, keeping nothing, when it
    // is longer than kMaxFileBytes.
    bool loadText(std::string text);
    bool isLoaded() const { return loaded; }

    // Looks for the first line whose cleaned text equals name.
    bool findBlock(const std::string& name);
    // Appends the lines after the last found name line up to the next "End" line, or to
    // the end of the file when there is none (nothing when the lookup failed), and sets
    // where they stand. The views stay valid until other text is loaded.
    void readBlock(BlockLines& block) const;

    // The names of the sub-script blocks, "Sub:" left out, as their name lines first stand
    // in the file.
    std::vector<std::string> subScriptNames() const;

    // The cleaning every line gets when read: trim, cut at the first "//", trim again.
    static std::string_view cleanLine(std::string_view raw);

private:
    // Offsets fit in 32 bits since the file is at most kMaxFileBytes long.
    struct Extent {
        uint32_t offset;
        uint32_t length;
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
