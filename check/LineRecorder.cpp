/*
 * Acts as the host of a second ScriptParser pass and turns its callbacks into line records:
 * declarations go to the image, buffer and object lists, timeline calls become events. record()
 * drives the pass, and the callbacks get their line numbers through the parser pointer it sets.
 * Names are resolved to indices against the Demo's inventory and parameter lists, and the results
 * are cached. Alongside, lastValues keeps the end value of each keyed parameter, which lastValue()
 * gives back to the reading in progress.
 */
#include "check/LineRecorder.h"

#include <cmath>
#include <cstring>

#include "resources/ImageRecord.h"
#include "runtime/Demo.h"
#include "script/NextRandom.h"
#include "script/NumberText.h"
#include "script/ScriptParser.h"
#include "script/Tokenizer.h"

// show and lines are held by reference and must outlive the recorder; display is copied.
LineRecorder::LineRecorder(const Demo& show, const DisplaySettings& display, ShowLines& lines)
    : show(show), display(display), lines(lines) {}

bool LineRecorder::record(const Demo& show, const DisplaySettings& display, ShowLines& lines) {
    LineRecorder recorder(show, display, lines);
    ScriptParser reader(recorder);
    // The reader needs the recorder to be built and the recorder needs the reader for its line
    // numbers, so the pointer is set between construction and the first block.
    recorder.parser = &reader;
    // The first reading drew from the one generator; this one must draw the same values.
    restartRandom();
    // The blocks are read in this order and the first failure stops the rest; whatever was
    // recorded until then stays in lines.
    const bool read = reader.readHeaderBlock() && reader.readResourcesBlock() &&
                      reader.readObjectsBlock() && reader.readScriptBlock();
    recorder.parser = nullptr;
    return read;
}

// Gives 0 when no reading is under way.
int32_t LineRecorder::line() const {
    return parser != nullptr ? parser->outermostLineNumber() : 0;
}

int32_t LineRecorder::objectIndex(const std::string& name) const {
    const auto known = objectIndices.find(name);
    if (known != objectIndices.end()) return known->second;
    int32_t index = -1;
    for (const DeclaredObject& object : show.inventory().objects) {
        // Objects with a negative index are passed over, so a name only they carry resolves to -1.
        // That miss is cached too and costs one search.
        if (object.objectIndex >= 0 && object.name == name) {
            index = object.objectIndex;
            break;
        }
    }
    objectIndices.emplace(name, index);
    return index;
}

int32_t LineRecorder::parameterIndex(int32_t object, const std::string& parameter) const {
    if (object < 0) return -1;
    // The newline keeps the number and the name apart: without it object 1 with "2x" and object 12
    // with "x" would share the key "12x".
    const std::string key = std::to_string(object) + "\n" + parameter;
    const auto known = parameterIndices.find(key);
    if (known != parameterIndices.end()) return known->second;
    int32_t index = -1;
    const ParameterList list = show.parametersOf(object);
    for (int32_t j = 0; j < list.count; ++j) {
        if (std::strcmp(list.names[j], parameter.c_str()) == 0) {
            index = j;
            break;
        }
    }
    parameterIndices.emplace(key, index);
    return index;
}

// Takes the event by value and stamps it with the current line, so callers leave that field alone.
// Events stay in the order the script is read, which need not be the order of their times.
void LineRecorder::addEvent(LineEvent event) {
    event.line = line();
    lines.events.push_back(event);
}

// Nothing to keep: displaySettings() answers from the record given to the constructor.
void LineRecorder::setHeaderValue(HeaderKey, const std::string&) {}

bool LineRecorder::declareImage(const std::string& name, const std::string&, int, int) {
    lines.images.push_back(ShowLines::Declaration{name, line()});
    return true;
}

bool LineRecorder::declareBuffer(const std::string& name, int, int, int) {
    lines.buffers.push_back(ShowLines::Declaration{name, line()});
    return true;
}

bool LineRecorder::declareObject(const std::string& name, const std::string&, int, const char**) {
    lines.objects.push_back(ShowLines::Declaration{name, line()});
    return true;
}

// A name that is not found is still recorded, with -1 as its index. An event at a single moment
// has equal fromMs and toMs.
bool LineRecorder::setParameter(const std::string& object, const std::string& parameter,
                                uint32_t timeMs, float value) {
    LineEvent event;
    event.kind = LineEvent::Kind::Set;
    event.object = objectIndex(object);
    event.parameter = parameterIndex(event.object, parameter);
    event.fromMs = event.toMs = timeMs;
    lastValues[{event.object, event.parameter}] = value;
    addEvent(event);
    return true;
}

bool LineRecorder::addRamp(const std::string& object, const std::string& parameter, uint32_t fromMs,
                           uint32_t toMs, float toValue) {
    LineEvent event;
    event.kind = LineEvent::Kind::Ramp;
    event.object = objectIndex(object);
    event.parameter = parameterIndex(event.object, parameter);
    event.fromMs = fromMs;
    event.toMs = toMs;
    lastValues[{event.object, event.parameter}] = toValue;
    addEvent(event);
    return true;
}

// The start value is dropped, since an event holds only times and lastValues only the end.
bool LineRecorder::animateParameter(const std::string& object, const std::string& parameter,
                                    uint32_t fromMs, float, uint32_t toMs, float toValue) {
    return addRamp(object, parameter, fromMs, toMs, toValue);
}

// The curve shapes the way between the two times, not where the track ends, so it is recorded like
// a straight ramp.
bool LineRecorder::animateCurve(const std::string& object, const std::string& parameter,
                                uint32_t fromMs, float, uint32_t toMs, float toValue,
                                const RampCurve&) {
    return addRamp(object, parameter, fromMs, toMs, toValue);
}

// The track holds, after the level, what it held before, so the value a later "= to"
// ramp starts from stays as it was.
bool LineRecorder::followLevel(const std::string& object, const std::string& parameter,
                               uint32_t fromMs, uint32_t untilMs, float, float, MusicBand) {
    lines.levelLines.push_back(line());
    float before = 0.0f;
    // before keeps its 0 when the parameter is unknown, as lastValue() then leaves it untouched.
    lastValue(object, parameter, before);
    return addRamp(object, parameter, fromMs, untilMs, before);
}

// The last keyed value comes first, then the object's entry in parametersOf(). After a set to 2
// and a ramp to 5 this gives 5; after a reset of the object it gives the parametersOf() value
// again.
bool LineRecorder::lastValue(const std::string& object, const std::string& parameter,
                             float& value) {
    const int32_t index = objectIndex(object);
    const int32_t position = parameterIndex(index, parameter);
    const auto known = lastValues.find({index, position});
    if (known != lastValues.end()) {
        value = known->second;
    } else if (position >= 0) {
        value = show.parametersOf(index).values[position];
    }
    return true;
}

bool LineRecorder::setObjectEnabled(const std::string& object, uint32_t timeMs, bool enabled,
                                    int pipe) {
    LineEvent event;
    event.kind = enabled ? LineEvent::Kind::Enable : LineEvent::Kind::Disable;
    event.pipe = static_cast<int8_t>(pipe);
    event.object = objectIndex(object);
    event.fromMs = event.toMs = timeMs;
    addEvent(event);
    return true;
}

bool LineRecorder::setPipeRoute(uint32_t timeMs, int pipe, int target) {
    LineEvent event;
    event.kind = LineEvent::Kind::Route;
    event.pipe = static_cast<int8_t>(pipe);
    event.fromMs = event.toMs = timeMs;
    event.target = target;
    addEvent(event);
    return true;
}

bool LineRecorder::resetObject(const std::string& object, uint32_t timeMs) {
    LineEvent event;
    event.kind = LineEvent::Kind::Reset;
    event.object = objectIndex(object);
    event.fromMs = event.toMs = timeMs;
    // Every parameter is keyed back to its default, so "= to" ramps start there again.
    for (auto it = lastValues.begin(); it != lastValues.end();) {
        // erase() already returns the following entry, so the iterator is advanced by hand only
        // when the entry stays.
        it = it->first.first == event.object ? lastValues.erase(it) : std::next(it);
    }
    addEvent(event);
    return true;
}

// A count written in the line is the text's to warn of; only one a "%" stood for is
// known here alone.
void LineRecorder::noteRepeatCount(const std::string& count) {
    if (parser == nullptr || !NumberText::isPlainNumber(count)) return;
    const double value = NumberText::readDouble(count);
    // A whole count such as 3 or 3.0 ends here; 2.5 goes on.
    if (value == std::floor(value)) return;
    const TokenList written = Tokenizer::tokenize(parser->currentLine());
    // The count is taken to be the last token of the line being read. A literal 2.5 there does not
    // start with "%" and is left out.
    if (written.empty() || written.back().empty() || written.back()[0] != '%') return;
    const ShowLines::PassedCount passed{line(), parser->currentLineNumber(), written.back(), count};
    for (const ShowLines::PassedCount& known : lines.passedCounts) {
        // The same call line, count line and value are noted once, however often they are read. If
        // one call line passes 2.5 and then 3.5, both are kept.
        if (known.line == passed.line && known.countLine == passed.countLine &&
            known.count == passed.count) {
            return;
        }
    }
    lines.passedCounts.push_back(passed);
}

void LineRecorder::setStartTime(uint32_t timeMs) {
    LineEvent event;
    event.kind = LineEvent::Kind::Start;
    event.fromMs = event.toMs = timeMs;
    addEvent(event);
}

void LineRecorder::setEndTime(uint32_t timeMs) {
    LineEvent event;
    event.kind = LineEvent::Kind::End;
    event.fromMs = event.toMs = timeMs;
    addEvent(event);
}

// declareImage() keeps only a name and a line, so there is no image data to return and the record
// is empty.
ImageRecord LineRecorder::findImage(const std::string&) {
    return ImageRecord{};
}
