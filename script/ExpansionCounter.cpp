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
    const BlockShape& shape = shapeOf(blockName);  // stays put while the map grows
    if (!shape.found) return 0;
    const TokenList parameters(call.begin() + 1, call.end());
    openBlocks.push_back(blockName);
    int64_t lines = shape.lines;
    for (const TokenList& runLine : shape.runLines) {
        if (lines > budget) break;
        TokenList tokens = runLine;
        EventReader::replaceParameters(tokens, parameters);
        if (!EventReader::isRunLine(tokens)) continue;
        TokenList inner = Tokenizer::tokenize(tokens[2]);
        EventReader::replaceParameters(inner, parameters);
        lines += linesOf(inner, budget - lines);
    }
    openBlocks.pop_back();
    if (lines <= budget) linesByCall.emplace(key, lines);
    return lines;
}

const ExpansionCounter::BlockShape& ExpansionCounter::shapeOf(const std::string& blockName) {
    const auto known = shapes.find(blockName);
    if (known != shapes.end()) return known->second;
    BlockShape& shape = shapes[blockName];
    if (!parser.findBlock(blockName)) return shape;
    shape.found = true;
    BlockLines block;
    parser.readBlock(block);
    for (const std::string_view line : block.lines) {
        if (line.empty()) continue;
        ++shape.lines;
        TokenList tokens = Tokenizer::tokenize(line);
        // A parameter replaces a whole token, so the count of tokens never changes.
        const bool mayRun =
            tokens.size() == 3 && (tokens[1] == "run" || tokens[1].rfind('%', 0) == 0);
        if (mayRun) shape.runLines.push_back(std::move(tokens));
    }
    return shape;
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
