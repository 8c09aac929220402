#pragma once

#include <cstdint>

#include "script/Tokenizer.h"

class ScriptParser;

// "TIME target = LOW to HIGH by LEVEL until UNTIL": from TIME until UNTIL the parameter
// follows one of the soundtrack's levels, LOW at silence and HIGH at the level's loudest.
class LevelEvent {
public:
    // Token positions in the line.
    static constexpr size_t kLowIndex = 3;
    static constexpr size_t kHighIndex = 5;
    static constexpr size_t kLevelIndex = 7;
    static constexpr size_t kUntilIndex = 9;

    explicit LevelEvent(ScriptParser& parser) : parser(parser) {}

    // How long the line follows its level, in ms; 0 or less when UNTIL is not after TIME.
    int64_t spanMs(const TokenList& tokens) const;
    // tokens matched the line's pattern; timeMs is TIME with the level's offset and the
    // repeat's shift, which UNTIL moves with. False after the line's diagnostic.
    bool run(const TokenList& tokens, int64_t timeMs);

private:
    ScriptParser& parser;
};
