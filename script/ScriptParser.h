#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/ScriptSource.h"
#include "script/TimeConverter.h"
#include "script/Tokenizer.h"

class ScriptHost;

// A block's cleaned lines, in file order, empty ones included. They point into the
// script text the parser holds, which stays as it is once read.
using BlockLines = std::vector<std::string_view>;

// Reads data/script.txt block by block and turns every line into a ScriptHost call. The
// runtime drives it in phases: the Header block before the window opens, then Resources,
// Objects and Script once the GL context exists. Each phase returns false after printing
// its one diagnostic, and nothing after a false phase should run.
class ScriptParser {
public:
    explicit ScriptParser(ScriptHost& host);
    ~ScriptParser();
    ScriptParser(const ScriptParser&) = delete;
    ScriptParser& operator=(const ScriptParser&) = delete;

    bool readHeaderBlock();
    bool readResourcesBlock();
    bool readObjectsBlock();
    bool readScriptBlock();

    // Reads the script from text instead of the file (tests, fuzzing). Diagnostics still
    // name the file.
    void useScriptText(const std::string& text);
    // Stops the Script phase ("Too many sub script calls") once this many sub-script runs
    // have happened; 0, the default, means no limit. Each level of nesting can double the
    // work, so a fuzzer needs a bound that a show never does.
    void setSubScriptCallLimit(int64_t limit) { subScriptCallLimit = limit; }

    // Block lookup: prints "Could not find ..." when the name line is missing.
    bool loadBlock(const std::string& name, BlockLines& lines);
    // Moves to the block's name line and sets lineCounter to its number (or to the number
    // of lines read when there is none). False also when the file cannot be opened.
    bool findBlock(const std::string& name);
    void readBlock(BlockLines& lines);

    // "data/script.txt(<lineCounter>): <message>", then three blanks and the current line.
    void reportError(const std::string& message) const;
    // One line on stderr, flushed at once.
    static void printLine(const std::string& line);
    // Counts a non-empty line of a block and makes it the one diagnostics show.
    void beginLine(std::string_view line);

    static void trimText(std::string& text) { Tokenizer::trimText(text); }
    static TokenList tokenize(std::string_view text) { return Tokenizer::tokenize(text); }
    int64_t toMilliseconds(const std::string& token) const { return times.toMilliseconds(token); }

    float tempo() const { return times.tempo; }
    int32_t beatsPerBar() const { return times.beatsPerBar; }
    void setTempo(float beatsPerMinute) {
        times.tempo = beatsPerMinute;
        tempoGiven = true;
    }
    // Whether the Header block set the tempo, so bars and beats are the show's own.
    bool hasTempo() const { return tempoGiven; }
    int32_t lineCounter() const { return lineCount; }
    const std::string& currentLine() const { return lineText; }
    const std::string& fileName() const { return scriptFileName; }
    ScriptHost& host() { return scriptHost; }
    int64_t callLimit() const { return subScriptCallLimit; }

private:
    bool openScriptFile();

    ScriptHost& scriptHost;  // not owned
    const std::string scriptFileName = "data/script.txt";
    TimeConverter times;
    int32_t lineCount = 0;
    std::string lineText;
    ScriptSource source;
    int64_t subScriptCallLimit = 0;
    bool tempoGiven = false;
};
