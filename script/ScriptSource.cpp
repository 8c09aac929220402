#include "script/ScriptSource.h"

#include <fstream>
#include <iterator>

#include "script/Tokenizer.h"

bool ScriptSource::loadFile(const std::string& path) {
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open()) return false;
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    loadText(text);
    return true;
}

void ScriptSource::loadText(const std::string& text) {
    cleanedLines.clear();
    size_t start = 0;
    // The end of the file is only seen by a read that finds nothing more, so a file that
    // ends with a line end has one last, empty line.
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            cleanedLines.push_back(cleanLine(text.substr(start)));
            break;
        }
        cleanedLines.push_back(cleanLine(text.substr(start, end - start)));
        start = end + 1;
    }
    indexLines();
    blockStart = 0;
    loaded = true;
}

void ScriptSource::indexLines() {
    firstLineOf.clear();
    firstLineOf.reserve(cleanedLines.size());
    for (size_t i = 0; i < cleanedLines.size(); ++i) {
        firstLineOf.emplace(cleanedLines[i], i);  // keeps the first of equal lines
    }
}

bool ScriptSource::findBlock(const std::string& name, int32_t& linesRead) {
    const auto found = firstLineOf.find(name);
    if (found == firstLineOf.end()) {
        linesRead = static_cast<int32_t>(cleanedLines.size());
        blockStart = cleanedLines.size();
        return false;
    }
    linesRead = static_cast<int32_t>(found->second + 1);
    blockStart = found->second + 1;
    return true;
}

void ScriptSource::readBlock(std::vector<std::string>& lines) const {
    for (size_t i = blockStart; i < cleanedLines.size(); ++i) {
        if (cleanedLines[i] == "End") return;
        lines.push_back(cleanedLines[i]);
    }
}

std::string ScriptSource::cleanLine(const std::string& raw) {
    std::string line = raw;
    Tokenizer::trimText(line);
    const size_t comment = line.find("//");
    if (comment != std::string::npos) line.erase(comment);
    Tokenizer::trimText(line);
    return line;
}
