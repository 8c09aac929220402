#include "script/ScriptParser.h"

#include <cstdio>

#include "script/DeclarationReader.h"
#include "script/EventReader.h"

ScriptParser::ScriptParser(ScriptHost& host) : scriptHost(host) {}

ScriptParser::~ScriptParser() = default;

bool ScriptParser::readHeaderBlock() {
    return DeclarationReader(*this).readHeader();
}

bool ScriptParser::readResourcesBlock() {
    return DeclarationReader(*this).readResources();
}

bool ScriptParser::readObjectsBlock() {
    return DeclarationReader(*this).readObjects();
}

bool ScriptParser::readScriptBlock() {
    return EventReader(*this).readScript();
}

void ScriptParser::useScriptText(const std::string& text) {
    source.loadText(text);
}

bool ScriptParser::openScriptFile() {
    // The file is read whole by the first lookup; every later lookup uses that copy.
    if (source.isLoaded()) return true;
    if (source.loadFile(scriptFileName)) return true;
    printLine("Could not open script file: " + scriptFileName);
    return false;
}

bool ScriptParser::findBlock(const std::string& name) {
    if (!openScriptFile()) return false;
    return source.findBlock(name, lineCount);
}

void ScriptParser::readBlock(BlockLines& lines) {
    source.readBlock(lines);
}

bool ScriptParser::loadBlock(const std::string& name, BlockLines& lines) {
    if (!openScriptFile()) return false;
    if (!findBlock(name)) {
        printLine("Could not find " + name + " block from " + scriptFileName);
        return false;
    }
    readBlock(lines);
    return true;
}

void ScriptParser::reportError(const std::string& message) const {
    printLine(scriptFileName + "(" + std::to_string(lineCount) + "): " + message);
    printLine("   " + lineText);
}

void ScriptParser::beginLine(std::string_view line) {
    ++lineCount;
    lineText.assign(line.data(), line.size());
}

void ScriptParser::printLine(const std::string& line) {
    // Written whole, so a line holding a NUL byte is shown as it is rather than cut.
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}
