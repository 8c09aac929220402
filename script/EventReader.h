#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/BlockLines.h"
#include "script/ExpansionCounter.h"
#include "script/LevelEvent.h"
#include "script/RampEvent.h"
#include "script/RepeatClause.h"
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
    // The same, naming the first reference that stands for nothing, as written.
    static bool replaceParameters(TokenList& tokens, const TokenList& parameters,
                                  std::string& undeclared);
    // A line that, once its parameters are replaced, can only be a "run" event.
    static bool isRunLine(const TokenList& tokens) {
        return tokens.size() == 3 && tokens[1] == "run";
    }
    // "object.parameter": the object ends at the first point, and the parameter may hold
    // more points ("ship.meshes.0.rotate.y"). Without a point the text names both.
    static void splitTarget(const std::string& target, std::string& object, std::string& parameter);

private:
    enum class Event {
        Set,
        Ramp,
        Catmull,
        Bezier,
        CurvedRamp,
        RampFromHere,
        CurvedFromHere,
        CatmullFromHere,
        BezierFromHere,
        FollowLevel,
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

    // Where the occurrences of a repeated line fall.
    struct Repeats {
        int64_t count = 1;
        double firstMs = 0.0;     // the line's time, exact, without the level's offset
        double intervalMs = 0.0;  // exact
    };

    bool runLine(std::string_view line, const TokenList& parameters, int64_t offsetMs);
    bool readLine(std::string_view line, const TokenList& parameters, TokenList& tokens,
                  RepeatClause& clause, Event& event);
    bool countLine();
    bool substituteParameters(TokenList& tokens, const TokenList& parameters) const;
    Event matchEvent(TokenList& tokens) const;
    bool readRepeats(const RepeatClause& clause, Event event, const TokenList& tokens,
                     Repeats& repeats);
    bool checkRepeatedEvent(Event event, const TokenList& tokens, const Repeats& repeats);
    bool fitsRepeats(Event event, const TokenList& tokens, const TokenList& parameters,
                     int64_t count);
    bool runEvent(Event event, TokenList& tokens, const TokenList& parameters, int64_t timeMs);
    static bool rampForm(Event event, RampEvent::Form& form);
    bool setEvent(const TokenList& tokens, int64_t timeMs);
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
    RampEvent ramps;
    LevelEvent levels;
};
