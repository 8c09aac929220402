#include "script/ScriptSource.h"

#include "platform/WholeFile.h"
#include "script/Tokenizer.h"

// Read without being stuck where a file could block the open or never end (see
// RegularFile); a folder opens but cannot be read.
ScriptSource::LoadResult ScriptSource::loadFile(const std::string& path) {
    std::string contents;
    switch (WholeFile::read(path, kMaxFileBytes, contents)) {
        case WholeFile::Result::Read:
            loadText(std::move(contents));
            return LoadResult::Loaded;
        case WholeFile::Result::CannotOpen:
            return LoadResult::CannotOpen;
        case WholeFile::Result::NotAFile:
            return LoadResult::NotAFile;
        case WholeFile::Result::TooLarge:
            return LoadResult::TooLarge;
        case WholeFile::Result::Folder:
        case WholeFile::Result::CannotRead:
            break;
    }
    return LoadResult::CannotRead;
}

bool ScriptSource::loadText(std::string contents) {
    if (contents.size() > kMaxFileBytes) return false;
    text = std::move(contents);
    // Editors on Windows begin a UTF-8 file with a byte order mark; it is no part of the
    // first line, which would otherwise never equal "Header". Lines keep their numbers.
    const std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (std::string_view(text).substr(0, byteOrderMark.size()) == byteOrderMark) {
        text.erase(0, byteOrderMark.size());
    }
    lines.clear();
    const std::string_view all(text);
    size_t start = 0;
    // The end of the file is only seen by a read that finds nothing more, so a file that
    // ends with a line end has one last, empty line.
    while (true) {
        size_t end = all.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = all.size();
        const std::string_view cleaned = cleanLine(all.substr(start, end - start));
        lines.push_back(Extent{static_cast<uint32_t>(cleaned.data() - all.data()),
                               static_cast<uint32_t>(cleaned.size())});
        if (last) break;
        start = end + 1;
    }
    indexLines();
    blockStart = 0;
    loaded = true;
    return true;
}

bool ScriptSource::isBlockName(std::string_view line) {
    return line == "Header" || line == "Resources" || line == "Objects" || line == "Script" ||
           line.substr(0, 4) == "Sub:";
}

void ScriptSource::indexLines() {
    firstLineOf.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lineAt(i);
        if (isBlockName(line)) firstLineOf.emplace(line, i);  // keeps the first of equals
    }
}

std::vector<std::string> ScriptSource::subScriptNames() const {
    const std::string_view prefix = "Sub:";
    std::vector<std::string> names;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lineAt(i);
        if (line.substr(0, prefix.size()) != prefix) continue;
        const auto first = firstLineOf.find(line);
        if (first != firstLineOf.end() && first->second == i) {
            names.emplace_back(line.substr(prefix.size()));
        }
    }
    return names;
}

bool ScriptSource::scanFor(const std::string& name, size_t& index) const {
    if (isBlockName(name)) {
        const auto found = firstLineOf.find(name);
        if (found == firstLineOf.end()) return false;
        index = found->second;
        return true;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lineAt(i) == name) {
            index = i;
            return true;
        }
    }
    return false;
}

bool ScriptSource::findBlock(const std::string& name) {
    size_t index = 0;
    if (!scanFor(name, index)) {
        blockStart = lines.size();
        return false;
    }
    blockStart = index + 1;
    return true;
}

void ScriptSource::readBlock(BlockLines& block) const {
    block.firstLineNumber = static_cast<int32_t>(blockStart + 1);
    for (size_t i = blockStart; i < lines.size(); ++i) {
        const std::string_view line = lineAt(i);
        if (line == "End") return;
        block.lines.push_back(line);
    }
}

std::string_view ScriptSource::cleanLine(std::string_view raw) {
    std::string_view line = Tokenizer::trimmedView(raw);
    const size_t comment = line.find("//");
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    return Tokenizer::trimmedView(line);
}
