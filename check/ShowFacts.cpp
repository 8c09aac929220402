/*
 * Answers the checks' questions about a loaded show: what is declared, what is enabled or routed
 * at a time, which value a parameter has, and which script line set it. The constructor sorts the
 * declarations into slots by object index and notes which object is ever enabled on which pipe.
 * Later queries about state read the show's tracks, and queries about lines search the recorded
 * events, where 0 means that no line was found. Object and pipe numbers are not range-checked, so
 * callers must pass valid ones.
 */
#include "check/ShowFacts.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runtime/Demo.h"
#include "runtime/PipeViewport.h"

namespace {

const char* const kLayerType = "layer";
const char* const kShowParameter = "show";
const size_t kPipes = Demo::kPipeCount;

// The index of the last key at or before timeMs, by binary search; -1 when there is none.
// Keys are in time order, as the tracks accept them.
template <typename Track>
int32_t keyBefore(const Track& track, uint32_t timeMs) {
    // Keys below low are at or before timeMs, keys from high on are later; the loop closes the
    // gap. With keys at 0, 100, 100 and 200 and time 100 it ends at low = 3 and returns 2, so of
    // several keys at one time the last wins.
    int32_t low = 0;
    int32_t high = track.count();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (track.keyAt(middle).time <= timeMs) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low - 1;
}

// A step track holds each key's value until the next key, and is 0 (off) before its first.
int32_t stepAt(const StepTrack& track, uint32_t timeMs) {
    const int32_t key = keyBefore(track, timeMs);
    return key < 0 ? 0 : track.keyAt(key).value;
}

}  // namespace

// An unknown line (0 or less) leaves out the file name as well, as a place without a line would
// not help.
std::string warningAt(const std::string& file, int32_t line, const std::string& message) {
    if (line <= 0) return "warning: " + message;
    return "warning: " + file + "(" + std::to_string(line) + "): " + message;
}

// Milliseconds become seconds with three decimals: 1500 gives "1.500 s".
std::string secondsText(uint32_t timeMs) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", timeMs / 1000.0);
    return text;
}

ShowFacts::ShowFacts(const Demo& show, const DisplaySettings& display, const ShowLines& lines)
    : show(show), display(display), lines(lines) {
    objects.resize(static_cast<size_t>(show.objectCount()));
    const std::vector<DeclaredObject>& declared = show.inventory().objects;
    // The second reading sends the same Objects lines in the same order.
    const bool linesMatch = lines.objects.size() == declared.size();
    // i counts declarations, while objectIndex picks the slot; the two drift apart once a
    // declaration without an object is skipped. The recorded lines therefore go by i, the facts by
    // objectIndex.
    for (size_t i = 0; i < declared.size(); ++i) {
        const DeclaredObject& object = declared[i];
        if (object.objectIndex < 0) continue;
        Object& fact = objects[static_cast<size_t>(object.objectIndex)];
        fact.name = object.name;
        fact.type = object.type;
        if (object.type == kLayerType) fact.images = object.arguments;
        if (linesMatch) fact.line = lines.objects[i].line;
        // Compares with the lower slots only, so of two objects with one name the one with the
        // lower index stays the first. It relies on those slots being filled already.
        for (int earlier = 0; earlier < object.objectIndex; ++earlier) {
            if (objects[static_cast<size_t>(earlier)].name == object.name)
                fact.firstOfItsName = false;
        }
    }
    // One flat table with kPipes entries per object: object i on pipe p is at i * kPipes + p, and
    // everEnabled() must use the same formula.
    enabledEver.assign(objects.size() * kPipes, false);
    for (size_t i = 0; i < objects.size(); ++i) {
        for (size_t pipe = 0; pipe < kPipes; ++pipe) {
            const StepTrack& track = show.enableTrack(static_cast<int>(pipe), static_cast<int>(i));
            // Stops at the first key that is not 0, since one is enough.
            for (int32_t k = 0; k < track.count() && !enabledEver[i * kPipes + pipe]; ++k) {
                enabledEver[i * kPipes + pipe] = track.keyAt(k).value != 0;
            }
        }
    }
}

const std::string& ShowFacts::file() const {
    return show.scriptFile();
}

bool ShowFacts::isLayer(int object) const {
    return objects[static_cast<size_t>(object)].type == kLayerType;
}

// Looks at no time: a key outside the show's start and end counts too.
bool ShowFacts::everEnabled(int pipe, int object) const {
    return enabledEver[static_cast<size_t>(object) * kPipes + static_cast<size_t>(pipe)];
}

bool ShowFacts::enabledAt(int pipe, int object, uint32_t timeMs) const {
    return stepAt(show.enableTrack(pipe, object), timeMs) != 0;
}

// True if a key at any time routes the pipe into a buffer; routedToBufferAt() answers for one
// moment.
bool ShowFacts::routedToBuffer(int pipe) const {
    const FloatTrack& route = show.routeTrack(pipe);
    for (int32_t i = 0; i < route.count(); ++i) {
        if (route.keyAt(i).value != 0.0f) return true;
    }
    return false;
}

// Takes the last key's value as it stands, with no blending towards the next; before the first key
// the pipe is not routed to a buffer.
bool ShowFacts::routedToBufferAt(int pipe, uint32_t timeMs) const {
    const FloatTrack& route = show.routeTrack(pipe);
    const int32_t key = keyBefore(route, timeMs);
    return key >= 0 && route.keyAt(key).value != 0.0f;
}

int32_t ShowFacts::parameterIndex(int object, const char* parameter) const {
    const ParameterList list = show.parametersOf(object);
    for (int32_t j = 0; j < list.count; ++j) {
        if (std::strcmp(list.names[j], parameter) == 0) return j;
    }
    return -1;
}

// Null when the object has no such parameter, which callers must expect. Names and tracks share
// one index, so the name's position finds the track. The pointer leads into the show's own tracks.
const FloatTrack* ShowFacts::track(int object, const char* parameter) const {
    const int32_t j = parameterIndex(object, parameter);
    if (j < 0) return nullptr;
    return &show.parameterTracksOf(object)[static_cast<size_t>(j)];
}

// A parameter the object does not have reads as 0, the same as one whose value is 0.
float ShowFacts::valueAt(int object, const char* parameter, uint32_t timeMs) const {
    const int32_t j = parameterIndex(object, parameter);
    if (j < 0) return 0.0f;
    // Sampling needs seek(), which the show's const tracks do not allow, so the first request for
    // a parameter stores a copy of its track and later ones reuse it.
    auto copy = sampled.find({object, j});
    if (copy == sampled.end()) {
        copy = sampled.emplace(std::make_pair(object, j), *track(object, parameter)).first;
    }
    // The seek has to come before the read, and for the same time.
    copy->second.seek(timeMs);
    return copy->second.valueAt(timeMs);
}

std::string ShowFacts::imageAt(int layer, uint32_t timeMs) const {
    const std::vector<std::string>& images = objects[static_cast<size_t>(layer)].images;
    if (images.empty()) return std::string();
    const float value = valueAt(layer, kShowParameter, timeMs);
    // A value no int can hold picks no image a check could name with any trust.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return std::string();
    // Goes through int32_t because turning a negative float straight into an unsigned integer is
    // undefined. 2.7 picks image 2; -1 becomes 4294967295, which with 4 images picks image 3.
    const uint32_t index = static_cast<uint32_t>(static_cast<int32_t>(value));
    return images[index % images.size()];
}

// A span that only touches the start is not visible, one that begins exactly at the end is. An end
// time of 0 means the show has no end.
bool ShowFacts::isVisible(uint32_t fromMs, uint32_t toMs) const {
    const uint32_t end = show.endTime();
    return toMs > show.startTime() && (end == 0 || fromMs <= end);
}

std::vector<uint32_t> ShowFacts::changeTimes(const std::vector<const FloatTrack*>& values,
                                             const std::vector<const StepTrack*>& steps) const {
    // The start is a sample of its own, so that what was set before it is looked at too. With
    // start 1000, end 5000 and keys at 0, 2000, 2000 and 6000 the result is 1000 and 2000. If the
    // end lies before the start, nothing is left.
    std::vector<uint32_t> times{show.startTime()};
    for (const FloatTrack* track : values) {
        for (int32_t k = 0; track != nullptr && k < track->count(); ++k) {
            times.push_back(track->keyAt(k).time);
        }
    }
    for (const StepTrack* track : steps) {
        for (int32_t k = 0; k < track->count(); ++k) times.push_back(track->keyAt(k).time);
    }
    const uint32_t end = show.endTime();
    times.erase(
        std::remove_if(times.begin(), times.end(),
                       [&](uint32_t t) { return t < show.startTime() || (end != 0 && t > end); }),
        times.end());
    // unique() drops only neighbouring duplicates, so the sort must come first.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

int32_t ShowFacts::lineOfValue(int object, const char* parameter, uint32_t timeMs) const {
    const int32_t j = parameterIndex(object, parameter);
    int32_t line = 0;
    uint32_t latest = 0;
    for (const LineEvent& event : lines.events) {
        // Keeps the latest event not after timeMs, in whatever order the events come; at equal
        // times the one recorded later wins. A Reset counts for every parameter: after a Set at
        // 1000 and a Reset at 2000, time 2500 gives the Reset's line.
        if (event.object != object || event.fromMs > timeMs || event.fromMs < latest) continue;
        const bool keys =
            event.kind == LineEvent::Kind::Reset ||
            ((event.kind == LineEvent::Kind::Set || event.kind == LineEvent::Kind::Ramp) &&
             event.parameter == j);
        if (!keys) continue;
        line = event.line;
        latest = event.fromMs;
    }
    return line;
}

// First in recorded order, not by time; a negative pipe matches any pipe.
int32_t ShowFacts::firstLine(LineEvent::Kind kind, int object, int pipe) const {
    for (const LineEvent& event : lines.events) {
        if (event.kind == kind && event.object == object && (pipe < 0 || event.pipe == pipe)) {
            return event.line;
        }
    }
    return 0;
}

int32_t ShowFacts::routeLine(int pipe, int32_t edge) const {
    const int32_t noLimit = INT32_MAX;
    for (const LineEvent& event : lines.events) {
        if (event.kind != LineEvent::Kind::Route || event.pipe != pipe) continue;
        const PipeViewport view = pipeViewport(static_cast<float>(event.target), display, noLimit);
        // An edge of 0 accepts a buffer of any size; otherwise the view's width must equal it.
        if (view.intoBuffer && (edge == 0 || view.width == edge)) return event.line;
    }
    return 0;
}
