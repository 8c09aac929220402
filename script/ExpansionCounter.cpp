#include "script/ExpansionCounter.h"

#include <algorithm>
#include <cctype>

#include "script/EventReader.h"
#include "script/NumberText.h"
#include "script/PatternMatcher.h"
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
    for (const TokenList& line : shape.runLines) {
        if (lines > budget) break;
        TokenList tokens = line;
        EventReader::replaceParameters(tokens, parameters);
        const RepeatClause clause = RepeatClause::split(tokens);
        const int64_t occurrences = clause.present ? occurrencesOf(clause, tokens[0]) : 1;
        lines += occurrences - 1;  // the line itself is in shape.lines once
        if (!EventReader::isRunLine(tokens) || lines > budget) continue;
        TokenList inner = Tokenizer::tokenize(tokens[2]);
        EventReader::replaceParameters(inner, parameters);
        const int64_t each = linesOf(inner, budget - lines);
        lines +=
            each > 0 && occurrences > (budget - lines) / each + 1 ? budget + 1 : occurrences * each;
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
        if (mayRunOrRepeat(tokens)) shape.runLines.push_back(std::move(tokens));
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

bool ExpansionCounter::mayRunOrRepeat(const TokenList& tokens) {
    const auto mayBe = [](const std::string& token, const char* word) {
        return token == word || token.rfind('%', 0) == 0;
    };
    const size_t n = tokens.size();
    if (n == 3) return mayBe(tokens[1], "run");
    if (n < 5) return false;
    const bool mayRepeat = mayBe(tokens[n - 4], "every");
    return mayRepeat || std::any_of(tokens.end() - 3, tokens.end(), [](const std::string& token) {
               return token.rfind('%', 0) == 0;
           });
}

// A count or time that only a drawing could tell (a "rand" form) counts once: the reader
// checks every repeat against the limit again before it expands it.
int64_t ExpansionCounter::occurrencesOf(const RepeatClause& clause, const std::string& time) {
    const auto plain = [](const std::string& token, size_t from) {
        if (token.size() <= from) return false;
        for (size_t i = from; i < token.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(token[i])) && token[i] != '.' &&
                token[i] != '-') {
                return false;
            }
        }
        return true;
    };
    const bool timesPlain = plain(time, 1) && plain(clause.interval, 1) &&
                            PatternMatcher::isTime(time) && PatternMatcher::isTime(clause.interval);
    if (!timesPlain) return 1;
    const double intervalMs = parser.toExactMilliseconds(clause.interval);
    if (TimeConverter::truncate(intervalMs) <= 0) return 1;
    if (!clause.until)
        return plain(clause.limit, 0) ? std::max(NumberText::readInt(clause.limit), 1) : 1;
    if (!plain(clause.limit, 1) || !PatternMatcher::isTime(clause.limit)) return 1;
    const int64_t count = RepeatClause::countUntil(parser.toExactMilliseconds(time), intervalMs,
                                                   parser.toMilliseconds(clause.limit));
    return std::max<int64_t>(count, 1);
}
