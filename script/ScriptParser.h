#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "script/BlockLines.h"
#include "script/ScriptSource.h"
#include "script/TimeConverter.h"
#include "script/Tokenizer.h"

class ScriptHost;

// Reads data/script.txt block by block and turns every line into a ScriptHost call. The
// runtime drives it in phases: the Header block before the window opens, then Resources,
// Objects and Script once the GL context exists. Each phase returns false after printing
// its one diagnostic, and nothing after a false phase should run.
class ScriptParser {
public:
    // Event lines the Script block may expand to, sub-script calls included: a thousand
    // times a long show, yet a script whose sub-scripts each run the next one twice stops
    // here instead of loading for hours.
    static constexpr int64_t kDefaultExpansionLimit = 10'000'000;

    explicit ScriptParser(ScriptHost& host);
    ~ScriptParser();
    ScriptParser(const ScriptParser&) = delete;
    ScriptParser& operator=(const ScriptParser&) = delete;

    bool readHeaderBlock();
    bool readResourcesBlock();
    bool readObjectsBlock();
    bool readScriptBlock();

    // Reads the script from text instead of the file (tests, fuzzing). Diagnostics still
    // name the file. False when the text is longer than a script file may be.
    bool useScriptText(const std::string& text);
    // A fuzzer needs a far lower bound than a show does.
    void setExpansionLimit(int64_t lines) { expansionLineLimit = lines; }
    int64_t expansionLimit() const { return expansionLineLimit; }

    // Block lookup: prints "Could not find ..." when the name line is missing.
    bool loadBlock(const std::string& name, BlockLines& block);
    // Moves to the block's name line. False also when the file cannot be read.
    bool findBlock(const std::string& name);
    void readBlock(BlockLines& block);

    // "data/script.txt(<line number>): <message>", then three blanks and the current
    // line, then one "called from" line per sub-script call that led to it, innermost
    // first.
    void reportError(const std::string& message);
    // The same, with hint (what to write instead) as a third line, before the "called
    // from" lines. An empty hint adds nothing.
    void reportError(const std::string& message, const std::string& hint);
    // "   at data/script.txt(<line number>): <current line>": follows the lines that a
    // declaration's host or a switch printed without a place, so they name the line too.
    void reportDeclarationPlace();
    // One line naming only the file position: "data/script.txt(<lineNumber>): <message>".
    void reportAtLine(int32_t lineNumber, const std::string& message);
    // A diagnostic that names no line ("Unknown switch: ...").
    void reportWithoutLine(const std::string& message);
    // The file line number of the last diagnostic printed, 0 when it named no line or
    // there was none: where a viewer can point.
    int32_t lastErrorLine() const { return errorLineNumber; }

    // Makes a non-empty line of a block, standing at lineNumber in the file, the one
    // diagnostics show.
    void beginLine(std::string_view line, int32_t lineNumber);
    // Sub-script blocks of the file that no run line of the Script phase called, by name,
    // in file order: for tools that look for forgotten work.
    std::vector<std::string> uncalledSubScripts() const;
    void noteSubScriptCall(const std::string& blockName) { calledBlocks.insert(blockName); }

    // Called at a run line, before its sub-script runs: from then on diagnostics name that
    // line as the call that led to them. Calls nest; each enterCall is matched by a
    // leaveCall.
    void enterCall();
    void leaveCall();
    // The run lines that led to the line being read, as one number: 0 in the Script block
    // itself, and the same number wherever the same run lines recur (every run of a
    // repeated run line), so a key can keep where it came from in one number.
    int32_t currentCalls() const { return callsNow; }
    // ", called from data/script.txt(<line number>)" for each run line of calls, innermost
    // first; empty for 0.
    std::string callsText(int32_t calls) const;
    // Whether the line being read is a sub-script's, run by a call.
    bool insideCall() const { return !callChain.empty(); }
    // The Script block line whose events are being read (itself, or the run line whose
    // sub-scripts are being expanded).
    int32_t outermostLineNumber() const;
    // The file line number of the line being read: where a key the runtime receives now
    // comes from.
    int32_t currentLineNumber() const { return lineCount; }
    // The text of that line as written, comment cut and blanks trimmed.
    std::string_view currentLine() const { return lineText; }

    static void trimText(std::string& text) { Tokenizer::trimText(text); }
    static TokenList tokenize(std::string_view text) { return Tokenizer::tokenize(text); }
    int64_t toMilliseconds(const std::string& token) const { return times.toMilliseconds(token); }
    double toExactMilliseconds(const std::string& token) const {
        return times.toExactMilliseconds(token);
    }

    float tempo() const { return times.tempo; }
    int32_t beatsPerBar() const { return times.beatsPerBar; }
    void setTempo(float beatsPerMinute) {
        times.tempo = beatsPerMinute;
        tempoGiven = true;
    }
    // Whether the Header block set the tempo, so bars and beats are the show's own.
    bool hasTempo() const { return tempoGiven; }
    const std::string& fileName() const { return scriptFileName; }
    ScriptHost& host() { return scriptHost; }

private:
    struct CallSite {
        int32_t lineNumber;
        std::string_view line;  // into the script text
        int32_t outerCalls;     // currentCalls() at the run line
    };
    // One entry of currentCalls()'s numbering: number n is callPaths[n - 1].
    struct CallPath {
        int32_t lineNumber;  // the run line
        int32_t outerCalls;  // the calls that led to it
    };

    bool openScriptFile();
    static void printLine(const std::string& line);
    std::string placeOf(int32_t lineNumber) const;

    ScriptHost& scriptHost;  // not owned
    const std::string scriptFileName = "data/script.txt";
    TimeConverter times;
    int32_t lineCount = 0;            // file line number of the current line
    std::string_view lineText;        // into the script text
    std::vector<CallSite> callChain;  // outermost first
    std::vector<CallPath> callPaths;
    std::map<std::pair<int32_t, int32_t>, int32_t> callNumbers;  // (line, outer) -> number
    int32_t callsNow = 0;
    int32_t errorLineNumber = 0;
    ScriptSource source;
    int64_t expansionLineLimit = kDefaultExpansionLimit;
    bool tempoGiven = false;
    std::unordered_set<std::string> calledBlocks;  // "Sub:" names that a run line reached
};
