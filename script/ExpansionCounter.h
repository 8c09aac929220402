#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "script/RepeatClause.h"
#include "script/Tokenizer.h"

class ScriptParser;

// Sizes a sub-script call before it runs: the event lines it would process with every
// nested call expanded in place. Sub-scripts that each run the next one twice double the
// work per level, so forty lines can stand for 2^40 events; counting them ahead, with the
// size of every call remembered by name and parameters, finds that out at once instead
// of after hours of loading.
//
// Lines are counted as if each took effect. For a script that loads, the count is the
// exact number of lines the reader will process; for one that fails it may be larger
// (a call the reader will refuse counts as nothing, the rest of its level still counts).
class ExpansionCounter {
public:
    explicit ExpansionCounter(ScriptParser& parser) : parser(parser) {}

    // The lines that running call (a sub-script's name, then its parameters) would
    // process, or a number above budget once the count passes it.
    int64_t linesOf(const TokenList& call, int64_t budget);

private:
    // What sizing needs of a block, whatever its parameters: its event lines, and the
    // tokens of those that are or may become (through a parameter) "run" lines or
    // repeated lines.
    struct BlockShape {
        bool found = false;
        int64_t lines = 0;
        std::vector<TokenList> runLines;
    };

    const BlockShape& shapeOf(const std::string& blockName);
    static bool mayRunOrRepeat(const TokenList& tokens);
    int64_t occurrencesOf(const RepeatClause& clause, const std::string& time);
    static std::string keyOf(const TokenList& call);

    ScriptParser& parser;
    std::vector<std::string> openBlocks;  // sub-scripts being counted, outermost first
    std::unordered_map<std::string, BlockShape> shapes;  // by block name
    std::unordered_map<std::string, int64_t> linesByCall;
};
