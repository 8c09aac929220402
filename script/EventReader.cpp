/*
 * Runs the Script block by turning each line into calls on the script host. A line is counted,
 * split, has its parameters filled in, loses its repeat clause and is matched to an Event;
 * runEvent() then carries out each occurrence, handing ramps and level lines to their own readers.
 * A run line goes back into runScriptLines() with the sub-script's lines, its parameters and its
 * start time as offset. The call stack and the line count are shared by all nested calls, and the
 * first error ends the whole reading.
 */
#include "script/EventReader.h"

#include <algorithm>
#include <cmath>

#include "runtime/ScriptHost.h"
#include "script/NumberText.h"
#include "script/PatternMatcher.h"
#include "script/ScriptParser.h"
#include "script/SyntaxHint.h"
#include "script/TimeConverter.h"

namespace {

// Tried in this order; the first match decides. Indexed by EventReader::Event.
const char* const kEventPatterns[] = {
    "%t %s = %n",
    "%t %s = %n to %n in %t",
    "%t %s = %n to %n in %t using catmull %s",
    "%t %s = %n to %n in %t using bezier %s",
    "%t %s = %n to %n in %t using %s",
    "%t %s = to %n in %t",
    "%t %s = to %n in %t using %s",
    "%t %s = to %n in %t using catmull %s",
    "%t %s = to %n in %t using bezier %s",
    "%t %s = %n to %n by %s until %t",
    "%t enable %s",
    "%t disable %s",
    "%t reset %s",
    "%t pipe %n = display",
    "%t pipe %n = buffer",
    "%t pipe %n = buffer %n",
    "%t start",
    "%t end",
    "%t run %s",
};

bool isParameterReference(const std::string& token) {
    return !token.empty() && token[0] == '%';
}

}  // namespace

// The patterns are split once here and kept in table order, because matchEvent() casts a pattern's
// position straight to an Event. The table and the enum must therefore change together.
EventReader::EventReader(ScriptParser& parser) : parser(parser), expansion(parser), ramps(parser), levels(parser) {
    for (const char* pattern : kEventPatterns) patterns.push_back(Tokenizer::tokenize(pattern));
}

// Cuts at the first point: "logo.pos.x" gives "logo" and "pos.x". A target without a point serves
// as both names, so "speed" gives "speed" twice.
void EventReader::splitTarget(const std::string& target, std::string& object,
                              std::string& parameter) {
    const size_t point = target.find('.');
    if (point == std::string::npos) {
        object = target;
        parameter = target;
    } else {
        object = target.substr(0, point);
        parameter = target.substr(point + 1);
    }
}

bool EventReader::readScript() {
    BlockLines block;
    if (!parser.loadBlock("Script", block)) return false;
    // The empty entry stands for the Script block itself. A stack of size 1 therefore means the
    // outermost level, which fitsExpansionLimit() and checkCall() count on.
    callStack.assign(1, std::string());
    linesProcessed = 0;
    return runScriptLines(block, TokenList(), 0);
}

// offsetMs is the start of the call these lines belong to, 0 for the Script block. A false from a
// line passes up through the enclosing calls and stops them too.
bool EventReader::runScriptLines(const BlockLines& block, const TokenList& parameters,
                                 int64_t offsetMs) {
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const std::string_view line = block.lines[i];
        if (line.empty()) continue;
        parser.beginLine(line, block.lineNumber(i));
        if (!runLine(line, parameters, offsetMs)) return false;
    }
    return true;
}

// A repeated line is read afresh for every occurrence, so its "rand" forms are drawn
// anew each time, as a sub-script's are at every call.
bool EventReader::runLine(std::string_view line, const TokenList& parameters, int64_t offsetMs) {
    TokenList tokens;
    RepeatClause clause;
    Event event = Event::None;
    // This first reading supplies the clause and the event for the checks below, and also serves
    // as occurrence 0, so the loop reads again only from k = 1.
    if (!countLine() || !readLine(line, parameters, tokens, clause, event)) return false;
    Repeats repeats;
    if (clause.present && !readRepeats(clause, event, tokens, repeats)) return false;
    // A repeat that is too long is refused before any of its occurrences reaches the host.
    if (repeats.count > 1 && !fitsRepeats(event, tokens, parameters, repeats.count)) return false;
    // A line at 500 ms in a sub-script called at 2000 ms takes place at 2500 ms. The sum is 64-bit
    // and becomes show time only when it is handed to the host.
    const int64_t firstMs = parser.toMilliseconds(tokens[0]) + offsetMs;
    // Kept because a sub-script run by this line changes the parser's current line number.
    const int32_t lineNumber = parser.currentLineNumber();
    for (int64_t k = 0; k < repeats.count; ++k) {
        // A sub-script run by the occurrence before has left its own last line current.
        if (k > 0) parser.beginLine(line, lineNumber);
        if (k > 0 && (!countLine() || !readLine(line, parameters, tokens, clause, event))) {
            return false;
        }
        // Measured from occurrence 0 each time instead of added to the last shift. It is 0 for k =
        // 0, so the first occurrence stays exactly at firstMs.
        const int64_t shiftMs = RepeatClause::timeOf(repeats.firstMs, repeats.intervalMs, k) -
                                RepeatClause::timeOf(repeats.firstMs, repeats.intervalMs, 0);
        if (!runEvent(event, tokens, parameters, firstMs + shiftMs)) return false;
    }
    return true;
}

// The order matters: parameters are replaced first, so the repeat clause and the event patterns
// see real values, and the clause is split off before matching, since no pattern has a place for
// it.
bool EventReader::readLine(std::string_view line, const TokenList& parameters, TokenList& tokens,
                           RepeatClause& clause, Event& event) {
    tokens = Tokenizer::tokenize(line);
    if (!substituteParameters(tokens, parameters)) return false;
    clause = RepeatClause::split(tokens);
    event = matchEvent(tokens);
    if (event != Event::None) return true;
    parser.reportError("Syntax error", SyntaxHint::forEvent(parser.currentLine()));
    return false;
}

// Calls are sized before they run, so this only trips when the sizing has been
// outguessed (a script that also holds errors) or a Script block is that long by itself.
bool EventReader::countLine() {
    // The line being started is included, so a script of exactly the limit's length still runs.
    if (++linesProcessed <= parser.expansionLimit()) return true;
    reportExpansionLimit();
    return false;
}

// For callers that word their own message or, like fitsRepeats(), stay silent.
bool EventReader::replaceParameters(TokenList& tokens, const TokenList& parameters) {
    std::string undeclared;
    return replaceParameters(tokens, parameters, undeclared);
}

// Replaces whole tokens only: with parameters "a" and "b", "%1" becomes "b". A value put in is not
// looked at again, even if it starts with "%". On failure the tokens before the undeclared one
// have already been replaced.
bool EventReader::replaceParameters(TokenList& tokens, const TokenList& parameters,
                                    std::string& undeclared) {
    for (std::string& token : tokens) {
        if (!isParameterReference(token)) continue;
        // As unsigned, a negative index becomes huge and fails the range test below: -1 turns into
        // 4294967295.
        const uint32_t index = static_cast<uint32_t>(NumberText::readInt(token.substr(1)));
        if (index >= parameters.size()) {
            undeclared = token;
            return false;
        }
        token = parameters[index];
    }
    return true;
}

// The reporting form. The hint is told how many parameters there are and whether the line stands
// outside a call.
bool EventReader::substituteParameters(TokenList& tokens, const TokenList& parameters) const {
    std::string undeclared;
    if (replaceParameters(tokens, parameters, undeclared)) return true;
    parser.reportError(
        "Parameter undeclared",
        SyntaxHint::forParameter(undeclared, parameters.size(), !parser.insideCall()));
    return false;
}

EventReader::Event EventReader::matchEvent(TokenList& tokens) const {
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (PatternMatcher::matchTokens(tokens, patterns[i])) return static_cast<Event>(i);
    }
    return Event::None;
}

// Checks the clause and works out how many times the line takes place. The line's time and an
// "until" limit are both compared as written, without the call's offset, which runLine() adds
// later.
bool EventReader::readRepeats(const RepeatClause& clause, Event event, const TokenList& tokens,
                              Repeats& repeats) {
    // Checked and read through a copy, so that clause.limit still holds the script's own text for
    // noteRepeatCount().
    std::string limit = clause.limit;
    const bool limitRead =
        clause.until ? PatternMatcher::isTime(limit) : PatternMatcher::isNumber(limit);
    if (!PatternMatcher::isTime(clause.interval) || !limitRead) {
        parser.reportError("Syntax error", SyntaxHint::forEvent(parser.currentLine()));
        return false;
    }
    if (event == Event::Start || event == Event::End) {
        parser.reportError("Start and end lines cannot repeat");
        return false;
    }
    // The first time and the interval keep their fractions for placing the occurrences.
    repeats.firstMs = parser.toExactMilliseconds(tokens[0]);
    repeats.intervalMs = parser.toExactMilliseconds(clause.interval);
    // Judged in whole milliseconds, so an interval of 0.4 ms counts as 0 and is refused.
    if (TimeConverter::truncate(repeats.intervalMs) <= 0) {
        parser.reportError("Repeat interval must be more than 0");
        return false;
    }
    repeats.count = clause.until ? RepeatClause::countUntil(repeats.firstMs, repeats.intervalMs,
                                                            parser.toMilliseconds(limit))
                                 : NumberText::readInt(limit);
    if (repeats.count < 1) {
        parser.reportError(clause.until ? "Repeat ends before the line's own time"
                                        : "Repeat count must be at least 1");
        return false;
    }
    if (!clause.until) parser.host().noteRepeatCount(clause.limit);
    return checkRepeatedEvent(event, tokens, repeats);
}

// Every occurrence of a ramp must end before the next one starts, or the keys of the
// parameter's track would go back in time.
bool EventReader::checkRepeatedEvent(Event event, const TokenList& tokens, const Repeats& repeats) {
    // A level line has no fixed duration token, so its reader works out the span.
    if (repeats.count > 1 && event == Event::FollowLevel &&
        levels.spanMs(tokens) > TimeConverter::truncate(repeats.intervalMs)) {
        parser.reportError("Repeated level line is longer than its interval");
        return false;
    }
    RampEvent::Form form;
    if (repeats.count < 2 || !rampForm(event, form)) return true;
    // Equal lengths are allowed: with an interval of 500 ms a ramp of 500 ms passes and one of 501
    // ms is refused.
    const int64_t durationMs = parser.toMilliseconds(tokens[RampEvent::durationIndex(form)]);
    if (durationMs <= TimeConverter::truncate(repeats.intervalMs)) return true;
    parser.reportError("Repeated ramp is longer than its interval");
    return false;
}

// Counted before the first occurrence runs, so a repeat beyond the limit is refused at
// once instead of after expanding up to it. The first occurrence's own line is counted.
bool EventReader::fitsRepeats(Event event, const TokenList& tokens, const TokenList& parameters,
                              int64_t count) {
    // Lines that may still be run after those counted so far.
    const int64_t budget = parser.expansionLimit() - linesProcessed;
    int64_t perOccurrence = 1;
    if (event == Event::Run) {
        TokenList call = Tokenizer::tokenize(tokens[2]);
        // An occurrence of a run line costs its own line plus those of the sub-script. If a
        // parameter is undeclared the cost stays 1, and runSubScript() reports the error when the
        // line runs.
        if (replaceParameters(call, parameters)) perOccurrence += expansion.linesOf(call, budget);
    }
    // The 1 gives back the first occurrence's line, already in linesProcessed. With a limit of 100
    // and 10 lines processed the budget is 90; a call of 12 lines costs 13 an occurrence, and 91 /
    // 13 allows 7. Dividing avoids a product that could overflow for a huge count.
    if (count <= (budget + 1) / perOccurrence) return true;
    reportExpansionLimit();
    return false;
}

// Sorts the eight ramp events by two traits: whether the line leaves out its start value ("= to
// ..."), marked true, and which shape it follows. For other events it returns false and does not
// touch form.
bool EventReader::rampForm(Event event, RampEvent::Form& form) {
    using Shape = RampEvent::Shape;
    switch (event) {
        case Event::Ramp:
            form = {false, Shape::Straight};
            return true;
        case Event::Catmull:
            form = {false, Shape::Catmull};
            return true;
        case Event::Bezier:
            form = {false, Shape::Bezier};
            return true;
        case Event::CurvedRamp:
            form = {false, Shape::Named};
            return true;
        case Event::RampFromHere:
            form = {true, Shape::Straight};
            return true;
        case Event::CurvedFromHere:
            form = {true, Shape::Named};
            return true;
        case Event::CatmullFromHere:
            form = {true, Shape::Catmull};
            return true;
        case Event::BezierFromHere:
            form = {true, Shape::Bezier};
            return true;
        default:
            return false;
    }
}

bool EventReader::runEvent(Event event, TokenList& tokens, const TokenList& parameters,
                           int64_t timeMs) {
    RampEvent::Form form;
    // Ramps are taken out first, which is why the switch below has no cases for them.
    if (rampForm(event, form)) return ramps.run(tokens, form, parameters, timeMs);
    switch (event) {
        case Event::Set:
            return setEvent(tokens, timeMs);
        case Event::FollowLevel:
            return levels.run(tokens, timeMs);
        case Event::Enable:
            return enableEvent(tokens, timeMs, true);
        case Event::Disable:
            return enableEvent(tokens, timeMs, false);
        case Event::Reset:
            return resetEvent(tokens, timeMs);
        case Event::RouteDisplay:
            // The target is coded as a number: 0 for the display, -1 for a buffer given without a
            // number, otherwise the number on the line.
            return routeEvent(tokens, timeMs, 0);
        case Event::RouteBuffer:
            return routeEvent(tokens, timeMs, -1);
        case Event::RouteSizedBuffer:
            return routeEvent(tokens, timeMs, NumberText::readInt(tokens[5]));
        case Event::Start:
            parser.host().setStartTime(TimeConverter::toShowTime(timeMs));
            return true;
        case Event::End:
            parser.host().setEndTime(TimeConverter::toShowTime(timeMs));
            return true;
        case Event::Run:
            return runSubScript(tokens, parameters, timeMs);
        default:
            break;
    }
    return false;
}

// Turns a refusal by the host into a diagnostic at the current line. Returning false here ends the
// script, unlike a refused declaration, after which reading goes on.
bool EventReader::hostResult(bool accepted) {
    if (!accepted) parser.reportError("Script error");
    return accepted;
}

bool EventReader::setEvent(const TokenList& tokens, int64_t timeMs) {
    std::string object, parameter;
    splitTarget(tokens[1], object, parameter);
    return hostResult(parser.host().setParameter(
        object, parameter, TimeConverter::toShowTime(timeMs), NumberText::readFloat(tokens[3])));
}

// The list may open with a pipe number: "2 logo title" switches logo and title in pipe 2, while
// "logo title" does so in pipe 0. Names are handled in order, so those before a refused one have
// already been set.
bool EventReader::enableEvent(const TokenList& tokens, int64_t timeMs, bool enabled) {
    TokenList names = Tokenizer::tokenize(tokens[2]);
    if (names.empty()) {
        parser.reportError("No parameters");
        return false;
    }
    int pipe = 0;
    size_t first = 0;
    if (PatternMatcher::isNumber(names[0])) {
        pipe = NumberText::readInt(names[0]);
        first = 1;
    }
    for (size_t i = first; i < names.size(); ++i) {
        const bool accepted = parser.host().setObjectEnabled(
            names[i], TimeConverter::toShowTime(timeMs), enabled, pipe);
        if (!hostResult(accepted)) return false;
    }
    return true;
}

bool EventReader::resetEvent(const TokenList& tokens, int64_t timeMs) {
    for (const std::string& name : Tokenizer::tokenize(tokens[2])) {
        if (!hostResult(parser.host().resetObject(name, TimeConverter::toShowTime(timeMs)))) {
            return false;
        }
    }
    return true;
}

bool EventReader::routeEvent(const TokenList& tokens, int64_t timeMs, int target) {
    const int pipe = NumberText::readInt(tokens[2]);
    return hostResult(parser.host().setPipeRoute(TimeConverter::toShowTime(timeMs), pipe, target));
}

// Runs a sub-script as if its lines stood here, with timeMs as their zero. The checks for
// recursion, depth and length all come before its block is read.
bool EventReader::runSubScript(const TokenList& tokens, const TokenList& parameters,
                               int64_t timeMs) {
    TokenList call = Tokenizer::tokenize(tokens[2]);
    // The call list was one line token, so a "%" entry in it would never be replaced; it
    // is replaced here, so a parameter can be passed on: "@1 run (inner %0)".
    if (!substituteParameters(call, parameters)) return false;
    if (call.empty()) {  // "run ()" names no sub-script
        parser.reportError("Sub script not found");
        return false;
    }
    // The same prefixed name finds the block and goes on the call stack, so checkCall() compares
    // like with like.
    const std::string blockName = "Sub:" + call[0];
    // Recursion is ruled out before the call is sized, so a call to a running sub-script gets the
    // message about recursion.
    if (!checkCall(blockName) || !fitsExpansionLimit(call)) return false;
    if (!parser.findBlock(blockName)) {
        parser.reportError("Sub script not found");
        return false;
    }
    parser.noteSubScriptCall(blockName);
    BlockLines block;
    // Takes no name: it reads the block that findBlock() has just found, so nothing may move the
    // parser between the two.
    parser.readBlock(block);
    // The name is left out, so numbering starts after it: "inner 5 7" gives %0 = 5 and %1 = 7. The
    // sub-script sees these alone, not its caller's parameters.
    const TokenList callParameters(call.begin() + 1, call.end());
    // The stack entry and the parser's call level are undone below whether or not the lines
    // succeed, so a later call finds both as they were.
    callStack.push_back(blockName);
    parser.enterCall();
    const bool result = runScriptLines(block, callParameters, timeMs);
    parser.leaveCall();
    callStack.pop_back();
    return result;
}

bool EventReader::checkCall(const std::string& blockName) {
    // The whole stack is searched, so a detour is caught too: A calling B calling A. Calling the
    // same sub-script again after it has returned is fine.
    if (std::find(callStack.begin(), callStack.end(), blockName) != callStack.end()) {
        parser.reportError("Illegal recursive call of sub script");
        return false;
    }
    // The Script block's entry takes up one place, so kMaxNesting sub-scripts can be open at once.
    if (callStack.size() > kMaxNesting) {
        parser.reportError("Sub scripts nested too deeply");
        return false;
    }
    return true;
}

// Sized once, at the Script block's own run lines: a sub-script that fits is exactly
// counted there, so the calls inside it fit as well.
bool EventReader::fitsExpansionLimit(const TokenList& call) {
    if (callStack.size() > 1) return true;
    // The run line itself is already counted, so the sub-script may use up exactly what is left.
    const int64_t budget = parser.expansionLimit() - linesProcessed;
    if (expansion.linesOf(call, budget) <= budget) return true;
    reportExpansionLimit();
    return false;
}

// Placed at the Script block's line rather than the current one, because the limit may be passed
// deep inside a nested call.
void EventReader::reportExpansionLimit() {
    parser.reportAtLine(
        parser.outermostLineNumber(),
        "Script expands to more than " + std::to_string(parser.expansionLimit()) + " event lines");
}
