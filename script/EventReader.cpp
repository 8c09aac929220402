#include "script/EventReader.h"

#include <algorithm>
#include <cmath>

#include "runtime/ScriptHost.h"
#include "script/NumberText.h"
#include "script/PatternMatcher.h"
#include "script/ScriptParser.h"
#include "script/TimeConverter.h"

namespace {

// Tried in this order; the first match decides. Indexed by EventReader::Event.
const char* const kEventPatterns[] = {
    "%t %s = %n",
    "%t %s = %n to %n in %t",
    "%t %s = %n to %n in %t using catmull %s",
    "%t %s = %n to %n in %t using bezier %s",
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

// "object.parameter": the object ends at the first point, and the parameter may hold more
// points ("ship.meshes.0.rotate.y"). Without a point the text names both.
void splitTarget(const std::string& target, std::string& object, std::string& parameter) {
    const size_t point = target.find('.');
    if (point == std::string::npos) {
        object = target;
        parameter = target;
    } else {
        object = target.substr(0, point);
        parameter = target.substr(point + 1);
    }
}

bool isParameterReference(const std::string& token) {
    return !token.empty() && token[0] == '%';
}

// The value at time 0 of a ramp from fromMs (before 0) to toMs; a ramp between values
// that are not both finite keeps its from-value, as no point between them is defined.
float valueAtShowStart(int64_t fromMs, float fromValue, int64_t toMs, float toValue) {
    if (toMs <= 0) return toValue;
    if (!std::isfinite(fromValue) || !std::isfinite(toValue)) return fromValue;
    const double passed = static_cast<double>(-fromMs) / static_cast<double>(toMs - fromMs);
    return static_cast<float>(fromValue + (static_cast<double>(toValue) - fromValue) * passed);
}

}  // namespace

EventReader::EventReader(ScriptParser& parser) : parser(parser), expansion(parser) {
    for (const char* pattern : kEventPatterns) patterns.push_back(Tokenizer::tokenize(pattern));
}

bool EventReader::readScript() {
    BlockLines block;
    if (!parser.loadBlock("Script", block)) return false;
    callStack.assign(1, std::string());
    linesProcessed = 0;
    return runScriptLines(block, TokenList(), 0);
}

bool EventReader::runScriptLines(const BlockLines& block, const TokenList& parameters,
                                 int64_t offsetMs) {
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const std::string_view line = block.lines[i];
        if (line.empty()) continue;
        parser.beginLine(line, block.lineNumber(i));
        if (!countLine()) return false;
        TokenList tokens = Tokenizer::tokenize(line);
        if (!substituteParameters(tokens, parameters)) return false;
        const Event event = matchEvent(tokens);
        if (event == Event::None) {
            parser.reportError("Syntax error");
            return false;
        }
        if (!runEvent(event, tokens, parameters, offsetMs)) return false;
    }
    return true;
}

// Calls are sized before they run, so this only trips when the sizing has been
// outguessed (a script that also holds errors) or a Script block is that long by itself.
bool EventReader::countLine() {
    if (++linesProcessed <= parser.expansionLimit()) return true;
    reportExpansionLimit();
    return false;
}

bool EventReader::replaceParameters(TokenList& tokens, const TokenList& parameters) {
    for (std::string& token : tokens) {
        if (!isParameterReference(token)) continue;
        const uint32_t index = static_cast<uint32_t>(NumberText::readInt(token.substr(1)));
        if (index >= parameters.size()) return false;
        token = parameters[index];
    }
    return true;
}

bool EventReader::substituteParameters(TokenList& tokens, const TokenList& parameters) const {
    if (replaceParameters(tokens, parameters)) return true;
    parser.reportError("Parameter undeclared");
    return false;
}

EventReader::Event EventReader::matchEvent(TokenList& tokens) const {
    for (size_t i = 0; i < patterns.size(); ++i) {
        if (PatternMatcher::matchTokens(tokens, patterns[i])) return static_cast<Event>(i);
    }
    return Event::None;
}

bool EventReader::runEvent(Event event, TokenList& tokens, const TokenList& parameters,
                           int64_t offsetMs) {
    const int64_t timeMs = parser.toMilliseconds(tokens[0]) + offsetMs;
    switch (event) {
        case Event::Set:
            return setEvent(tokens, timeMs);
        case Event::Ramp:
            return rampEvent(tokens, timeMs);
        case Event::Catmull:
            parser.reportError("Catmull splines are not implemented yet");
            return false;
        case Event::Bezier:
            parser.reportError("Bezier splines are not implemented yet");
            return false;
        case Event::Enable:
            return enableEvent(tokens, timeMs, true);
        case Event::Disable:
            return enableEvent(tokens, timeMs, false);
        case Event::Reset:
            return resetEvent(tokens, timeMs);
        case Event::RouteDisplay:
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
        case Event::None:
            break;
    }
    return false;
}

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

bool EventReader::rampEvent(const TokenList& tokens, int64_t timeMs) {
    std::string object, parameter;
    splitTarget(tokens[1], object, parameter);
    // A negative duration would end the ramp before it starts and leave the track's keys
    // out of order; it is taken as 0, an immediate jump to the to-value.
    const int64_t durationMs = std::max<int64_t>(parser.toMilliseconds(tokens[7]), 0);
    const int64_t endMs = timeMs + durationMs;
    const float toValue = NumberText::readFloat(tokens[5]);
    float fromValue = NumberText::readFloat(tokens[3]);
    // The show has no time before 0: a ramp that starts earlier (a sub-script line with a
    // negative time) starts at 0 with the value it has reached by then, so it keeps its
    // slope instead of being squeezed into what is left of it.
    if (timeMs < 0) fromValue = valueAtShowStart(timeMs, fromValue, endMs, toValue);
    return hostResult(parser.host().animateParameter(object, parameter,
                                                     TimeConverter::toShowTime(timeMs), fromValue,
                                                     TimeConverter::toShowTime(endMs), toValue));
}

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
    const std::string blockName = "Sub:" + call[0];
    if (!checkCall(blockName) || !fitsExpansionLimit(call)) return false;
    if (!parser.findBlock(blockName)) {
        parser.reportError("Sub script not found");
        return false;
    }
    parser.noteSubScriptCall(blockName);
    BlockLines block;
    parser.readBlock(block);
    const TokenList callParameters(call.begin() + 1, call.end());
    callStack.push_back(blockName);
    parser.enterCall();
    const bool result = runScriptLines(block, callParameters, timeMs);
    parser.leaveCall();
    callStack.pop_back();
    return result;
}

bool EventReader::checkCall(const std::string& blockName) {
    if (std::find(callStack.begin(), callStack.end(), blockName) != callStack.end()) {
        parser.reportError("Illegal recursive call of sub script");
        return false;
    }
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
    const int64_t budget = parser.expansionLimit() - linesProcessed;
    if (expansion.linesOf(call, budget) <= budget) return true;
    reportExpansionLimit();
    return false;
}

void EventReader::reportExpansionLimit() {
    parser.reportAtLine(
        parser.outermostLineNumber(),
        "Script expands to more than " + std::to_string(parser.expansionLimit()) + " event lines");
}
