#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/BlockLines.h"
#include "script/ExpansionCounter.h"
#include "script/Tokenizer.h"

class ScriptParser;

// The Script block: every line is a timed event sent to the host, and "run" lines expand
// sub-scripts in place, with their times counted from the moment of the call.
class EventReader {
public:
    // Sub-scripts may call each other this many levels deep; a chain longer than any show
    // needs is refused rather than allowed to exhaust the stack.
    static constexpr size_t kMaxNesting = 100;

    explicit EventReader(ScriptParser& parser);

    bool readScript();
    // One level: the Script block itself, or one run of a sub-script. parameters are the
    // call's parameters, offsetMs is added to every time of the level's lines.
    bool runScriptLines(const BlockLines& block, const TokenList& parameters, int64_t offsetMs);

    // Replaces every token that begins with "%" by the parameter its number names, whole:
    // "%0.alpha" is the same as "%0". False at the first number that names no parameter.
    static bool replaceParameters(TokenList& tokens, const TokenList& parameters);
    // A line that, once its parameters are replaced, can only be a "run" event.
    static bool isRunLine(const TokenList& tokens) {
        return tokens.size() == 3 && tokens[1] == "run";
    }

private:
    enum class Event {
        Set,
        Ramp,
        Catmull,
        Bezier,
        Enable,
        Disable,
        Reset,
        RouteDisplay,
        RouteBuffer,
        RouteSizedBuffer,
        Start,
        End,
        Run,
        None
    };

    bool countLine();
    bool substituteParameters(TokenList& tokens, const TokenList& parameters) const;
    Event matchEvent(TokenList& tokens) const;
    bool runEvent(Event event, TokenList& tokens, const TokenList& parameters, int64_t offsetMs);
    bool setEvent(const TokenList& tokens, int64_t timeMs);
    bool rampEvent(const TokenList& tokens, int64_t timeMs);
    bool enableEvent(const TokenList& tokens, int64_t timeMs, bool enabled);
    bool resetEvent(const TokenList& tokens, int64_t timeMs);
    bool routeEvent(const TokenList& tokens, int64_t timeMs, int target);
    bool runSubScript(const TokenList& tokens, const TokenList& parameters, int64_t timeMs);
    bool checkCall(const std::string& blockName);
    bool fitsExpansionLimit(const TokenList& call);
    void reportExpansionLimit();
    bool hostResult(bool accepted);

    ScriptParser& parser;
    std::vector<TokenList> patterns;  // in the order they are tried, one per Event
    // "Sub:" + name of every sub-script being run, outermost first; "" for the Script block.
    std::vector<std::string> callStack;
    int64_t linesProcessed = 0;  // event lines of every level so far
    ExpansionCounter expansion;
};
