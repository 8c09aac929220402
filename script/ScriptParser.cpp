/*
 * Holds the state that the block readers share while a script is read: the source text, the
 * current line, and the chain of sub-script calls around it. Each phase builds a short-lived
 * reader on this parser, so whatever must outlast a phase is kept here. beginLine sets the line
 * that later diagnostics print, and enterCall and leaveCall bracket a sub-script's run, so both
 * have to be up to date before an error is reported.
 */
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

bool ScriptParser::useScriptText(const std::string& text) {
    return source.loadText(text);
}

bool ScriptParser::openScriptFile() {
    // The file is read whole by the first lookup; every later lookup uses that copy.
    if (source.isLoaded()) return true;
    switch (source.loadFile(scriptFileName)) {
        case ScriptSource::LoadResult::Loaded:
            return true;
        case ScriptSource::LoadResult::CannotOpen:
            reportWithoutLine("Could not open script file: " + scriptFileName);
            return false;
        case ScriptSource::LoadResult::CannotRead:
            reportWithoutLine("Could not read script file: " + scriptFileName);
            return false;
        case ScriptSource::LoadResult::NotAFile:
            reportWithoutLine("Script file is not a regular file: " + scriptFileName);
            return false;
        case ScriptSource::LoadResult::TooLarge:
            // Shifting by 20 bits turns bytes into whole MiB.
            reportWithoutLine("Script file is larger than " +
                              std::to_string(ScriptSource::kMaxFileBytes >> 20) +
                              " MiB: " + scriptFileName);
            return false;
    }
    return false;
}

bool ScriptParser::findBlock(const std::string& name) {
    if (!openScriptFile()) return false;
    return source.findBlock(name);
}

void ScriptParser::readBlock(BlockLines& block) {
    source.readBlock(block);
}

bool ScriptParser::loadBlock(const std::string& name, BlockLines& block) {
    // Opened here first, although findBlock does it too: a file that fails to load has already
    // printed its diagnostic and must not be reported as a missing block as well.
    if (!openScriptFile()) return false;
    if (!findBlock(name)) {
        reportWithoutLine("Could not find " + name + " block from " + scriptFileName);
        return false;
    }
    readBlock(block);
    return true;
}

void ScriptParser::reportError(const std::string& message) {
    reportError(message, std::string());
}

void ScriptParser::reportError(const std::string& message, const std::string& hint) {
    errorLineNumber = lineCount;
    printLine(placeOf(lineCount) + message);
    printLine("   " + std::string(lineText));
    if (!hint.empty()) printLine("   " + hint);
    // callChain is stored outermost first, so walking it backwards prints the innermost call
    // first.
    for (auto call = callChain.rbegin(); call != callChain.rend(); ++call) {
        printLine("   called from " + placeOf(call->lineNumber) + std::string(call->line));
    }
}

void ScriptParser::reportDeclarationPlace() {
    errorLineNumber = lineCount;
    printLine("   at " + placeOf(lineCount) + std::string(lineText));
}

void ScriptParser::reportAtLine(int32_t lineNumber, const std::string& message) {
    errorLineNumber = lineNumber;
    printLine(placeOf(lineNumber) + message);
}

void ScriptParser::reportWithoutLine(const std::string& message) {
    // 0 replaces the number of any earlier diagnostic, so lastErrorLine never points at a line
    // this message does not concern.
    errorLineNumber = 0;
    printLine(message);
}

std::string ScriptParser::placeOf(int32_t lineNumber) const {
    return scriptFileName + "(" + std::to_string(lineNumber) + "): ";
}

void ScriptParser::beginLine(std::string_view line, int32_t lineNumber) {
    lineCount = lineNumber;
    // Only a view is kept, here and in each CallSite copied from it, so the text behind line must
    // stay in place while diagnostics can still print it.
    lineText = line;
}

void ScriptParser::enterCall() {
    callChain.push_back(CallSite{lineCount, lineText, callsNow});
    const auto path = std::make_pair(lineCount, callsNow);
    auto known = callNumbers.find(path);
    if (known == callNumbers.end()) {
        callPaths.push_back(CallPath{lineCount, callsNow});
        // The size after the push is the new number, so numbers start at 1 and 0 stays free for
        // the Script block itself.
        known = callNumbers.emplace(path, static_cast<int32_t>(callPaths.size())).first;
    }
    callsNow = known->second;
}

// Needs a matching enterCall, since back() on an empty chain is undefined. The current line is not
// put back: lineCount and lineText still describe the last line begun inside the call.
void ScriptParser::leaveCall() {
    callsNow = callChain.back().outerCalls;
    callChain.pop_back();
}

std::string ScriptParser::callsText(int32_t calls) const {
    std::string text;
    for (int32_t at = calls; at > 0; at = callPaths[at - 1].outerCalls) {
        text += ", called from " + scriptFileName + "(" +
                std::to_string(callPaths[at - 1].lineNumber) + ")";
    }
    return text;
}

int32_t ScriptParser::outermostLineNumber() const {
    return callChain.empty() ? lineCount : callChain.front().lineNumber;
}

void ScriptParser::printLine(const std::string& line) {
    // Written whole, so a line holding a NUL byte is shown as it is rather than cut.
    const std::string text = line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

std::vector<std::string> ScriptParser::uncalledSubScripts() const {
    std::vector<std::string> uncalled;
    for (const std::string& name : source.subScriptNames()) {
        // calledBlocks holds full block names while the source lists bare ones, hence the "Sub:"
        // prefix for the comparison.
        if (calledBlocks.count("Sub:" + name) == 0) uncalled.push_back(name);
    }
    return uncalled;
}
