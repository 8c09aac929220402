#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "check/ShowLines.h"
#include "runtime/DisplaySettings.h"
#include "runtime/FloatTrack.h"

class Demo;
class StepTrack;

// What the checks of a read show ask of it: its objects, their tracks sampled at any show
// time, and the file lines behind them. Built once per check; nothing here draws.
class ShowFacts {
public:
    // What the checks need to know of each created object, by object index.
    struct Object {
        std::string name;
        std::string type;
        std::vector<std::string> images;  // a layer's image names
        int32_t line = 0;                 // its Objects line
        bool firstOfItsName = true;       // events reach only the first of a name
    };

    ShowFacts(const Demo& show, const DisplaySettings& display, const ShowLines& lines);

    const Demo& show;
    const DisplaySettings& display;
    const ShowLines& lines;
    std::vector<Object> objects;

    const std::string& file() const;
    bool isLayer(int object) const;
    bool everEnabled(int pipe, int object) const;
    bool enabledAt(int pipe, int object, uint32_t timeMs) const;
    bool routedToBuffer(int pipe) const;  // at any time
    bool routedToBufferAt(int pipe, uint32_t timeMs) const;

    // The object's track of that parameter, or null when it has none.
    const FloatTrack* track(int object, const char* parameter) const;
    // The parameter's value at that time, as a frame samples it; 0 when there is none.
    float valueAt(int object, const char* parameter, uint32_t timeMs) const;
    // The image a layer draws at that time ("" when it lists none).
    std::string imageAt(int layer, uint32_t timeMs) const;

    // Whether a time between fromMs and toMs (exclusive) is ever on screen.
    bool isVisible(uint32_t fromMs, uint32_t toMs) const;
    // The times at which any of these tracks changes, with the show's start, each once,
    // sorted, and only those the show reaches.
    std::vector<uint32_t> changeTimes(const std::vector<const FloatTrack*>& values,
                                      const std::vector<const StepTrack*>& steps) const;

    // The line of the last set, ramp or reset of the parameter that starts at or before
    // timeMs; 0 when the script never keys it by then.
    int32_t lineOfValue(int object, const char* parameter, uint32_t timeMs) const;
    // The line of the first event of this kind on the object (and pipe, for enable and
    // disable; -1 any pipe); 0 when there is none.
    int32_t firstLine(LineEvent::Kind kind, int object, int pipe) const;
    // The line of the last enable or disable in the pipe, at or before timeMs, of an
    // object for which inSet is true; 0 when there is none.
    template <typename Predicate>
    int32_t lastSwitchLine(int pipe, uint32_t timeMs, Predicate inSet) const {
        int32_t line = 0;
        uint32_t latest = 0;
        for (const LineEvent& event : lines.events) {
            const bool switches =
                event.kind == LineEvent::Kind::Enable || event.kind == LineEvent::Kind::Disable;
            if (!switches || event.pipe != pipe || event.fromMs > timeMs || event.fromMs < latest ||
                event.object < 0 || !inSet(event.object)) {
                continue;
            }
            line = event.line;
            latest = event.fromMs;
        }
        return line;
    }
    // The line of the first route of the pipe whose target is that edge's buffer (any
    // buffer for edge 0); 0 when there is none.
    int32_t routeLine(int pipe, int32_t edge) const;

private:
    int32_t parameterIndex(int object, const char* parameter) const;

    std::vector<bool> enabledEver;  // [object * pipe count + pipe]
    // Copies of the tracks that were sampled, since sampling moves a track's cursor.
    mutable std::map<std::pair<int, int32_t>, FloatTrack> sampled;
};

// "warning: FILE(LINE): message", or without the place when line is 0.
std::string warningAt(const std::string& file, int32_t line, const std::string& message);
// "2.500 s"
std::string secondsText(uint32_t timeMs);
