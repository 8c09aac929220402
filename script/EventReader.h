#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/BlockLines.h"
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

    bool substituteParameters(TokenList& tokens, const TokenList& parameters) const;
    Event matchEvent(TokenList& tokens) const;
    bool runEvent(Event event, TokenList& tokens, const TokenList& parameters, int64_t offsetMs,
                  std::string_view line);
    bool setEvent(const TokenList& tokens, int64_t timeMs);
    bool rampEvent(const TokenList& tokens, int64_t timeMs);
    bool enableEvent(const TokenList& tokens, int64_t timeMs, bool enabled);
    bool resetEvent(const TokenList& tokens, int64_t timeMs);
    bool routeEvent(const TokenList& tokens, int64_t timeMs, int target);
    bool runSubScript(const TokenList& tokens, const TokenList& parameters, int64_t timeMs,
                      std::string_view runLine);
    bool checkCall(const std::string& blockName);
    bool hostResult(bool accepted);

    ScriptParser& parser;
    std::vector<TokenList> patterns;  // in the order they are tried, one per Event
    // "Sub:" + name of every sub-script being run, outermost first; "" for the Script block.
    std::vector<std::string> callStack;
    int64_t subScriptCalls = 0;
};
