#include "script/ExpansionCounter.h"

#include <algorithm>

#include "script/EventReader.h"
#include "script/ScriptParser.h"

int64_t ExpansionCounter::linesOf(const TokenList& call, int64_t budget) {
    if (call.empty()) return 0;  // "run ()" runs nothing
    const std::string key = keyOf(call);
    const auto known = linesByCall.find(key);
    if (known != linesByCall.end()) return known->second;
    const std::string blockName = "Sub:" + call[0];
    // A call the reader refuses runs nothing; its diagnostic is the reader's to print.
    // Such refusals depend on the calls around them, so they are not remembered.
    const bool recursive =
        std::find(openBlocks.begin(), openBlocks.end(), blockName) != openBlocks.end();
    if (recursive || openBlocks.size() >= EventReader::kMaxNesting) return 0;
    if (!parser.findBlock(blockName)) return 0;
    const int64_t lines = countBlock(blockName, TokenList(call.begin() + 1, call.end()), budget);
    if (lines <= budget) linesByCall.emplace(key, lines);
    return lines;
}

int64_t ExpansionCounter::countBlock(const std::string& blockName, const TokenList& parameters,
                                     int64_t budget) {
    BlockLines block;
    parser.readBlock(block);
    openBlocks.push_back(blockName);
    int64_t lines = 0;
    for (const std::string_view line : block.lines) {
        if (line.empty()) continue;
        if (++lines > budget) break;
        TokenList tokens = Tokenizer::tokenize(line);
        EventReader::replaceParameters(tokens, parameters);
        if (!EventReader::isRunLine(tokens)) continue;
        TokenList call = Tokenizer::tokenize(tokens[2]);
        EventReader::replaceParameters(call, parameters);
        lines += linesOf(call, budget - lines);
        if (lines > budget) break;
    }
    openBlocks.pop_back();
    return lines;
}

// Names and parameters may hold any byte, so each is prefixed by its length.
std::string ExpansionCounter::keyOf(const TokenList& call) {
    std::string key;
    for (const std::string& token : call) {
        key += std::to_string(token.size());
        key += ':';
        key += token;
    }
    return key;
}
