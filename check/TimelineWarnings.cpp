/*
 * Searches the facts gathered about a show for timeline settings that cancel or spoil each other,
 * and words each finding as a warning line. One finder walks the pipes that draw into a buffer at
 * some time and the layers that capture there, and tests object order and feedback at the times
 * when a track involved changes. It then goes once over the layers for alpha without effect, over
 * the script's disable events and over the passed counts. The checks append to one shared list, so
 * warnings come out in the order of the checks, not of the script's lines.
 */
#include "check/TimelineWarnings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "check/ShowFacts.h"
#include "runtime/Demo.h"
#include "script/NumberText.h"

namespace {

const char* const kCameraType = "camera";
const char* const kCapture = "renderToBuffer";
const char* const kFeedback = "feedback";
const char* const kAlpha = "alpha";
const char* const kBlending = "blending";
const char* const kShow = "show";

// %g keeps six significant digits and drops trailing zeros, so a float 0.8, which widens to about
// 0.800000012, still reads 0.8 in a message.
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Feedback has to be clamped before it is squared: left as it is, -2 would become 4 and count as a
// whiteout. Here 1.5 gives 1 and -0.5 gives 0.
float clampUnit(float value) {
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

// The layer's blending mode for a key value: truncated, remainder 3 with the value's sign.
bool blendsAt(int64_t whole) {
    // 4 leaves 1 and blends, 3 leaves 0 and is opaque. In C++ the remainder takes the sign of the
    // dividend, so -2 leaves -2 and a negative value never blends.
    const int64_t mode = whole % 3;
    return mode == 1 || mode == 2;
}

// A finder is good for one find(): the list is not cleared, so a second call would return the
// first findings again in front of its own.
class TimelineFinder {
public:
    explicit TimelineFinder(const ShowFacts& facts) : facts(facts), objects(facts.objects) {}

    std::vector<std::string> find() {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
            // This test and the next only narrow the search. Whether the pipe is routed, the layer
            // enabled and the capture on at one and the same moment is asked again by capturingAt.
            if (!facts.routedToBuffer(pipe)) continue;
            for (int layer = 0; layer < count(); ++layer) {
                if (!capturesIn(pipe, layer)) continue;
                checkCaptureComesLast(pipe, layer);
                checkFeedbackFades(pipe, layer);
            }
        }
        // Kept out of the pipe loop because alpha without effect belongs to the layer, whatever
        // pipe draws it; inside, the same warning would come once per pipe.
        for (int layer = 0; layer < count(); ++layer) checkAlphaCounts(layer);
        checkDisablesReachTheirPipe();
        checkPassedCounts();
        return warnings;
    }

private:
    int count() const { return static_cast<int>(objects.size()); }

    void warn(int32_t line, const std::string& message) {
        warnings.push_back(warningAt(facts.file(), line, message));
    }

    // Named at the run line, whose value is the one to mend; the line it reaches is named
    // in the message.
    void checkPassedCounts() {
        // Nothing is tested here: each entry of passedCounts becomes a warning, so that list must
        // hold only counts that are not whole.
        for (const ShowLines::PassedCount& passed : facts.lines.passedCounts) {
            const int32_t whole = NumberText::readInt(passed.count);
            warn(passed.line, "the call passes " + passed.count + " for times " + passed.reference +
                                  " at " + facts.file() + "(" + std::to_string(passed.countLine) +
                                  "), which is not a whole count: the line happens " +
                                  std::to_string(whole) + (whole == 1 ? " time" : " times"));
        }
    }

    bool capturesIn(int pipe, int layer) const {
        const FloatTrack* capture = facts.track(layer, kCapture);
        if (!facts.isLayer(layer) || capture == nullptr || !facts.everEnabled(pipe, layer)) {
            return false;
        }
        // One key other than 0 is enough to make the layer a candidate; a capture track without
        // keys makes it none.
        for (int32_t k = 0; k < capture->count(); ++k) {
            if (capture->keyAt(k).value != 0.0f) return true;
        }
        return false;
    }

    // Whether the layer captures its pipe at that time, the pipe drawing into a buffer.
    bool capturingAt(int pipe, int layer, uint32_t timeMs) const {
        return facts.isLayer(layer) && facts.routedToBufferAt(pipe, timeMs) &&
               facts.enabledAt(pipe, layer, timeMs) &&
               facts.valueAt(layer, kCapture, timeMs) != 0.0f;
    }

    std::vector<uint32_t> timesOf(int pipe, const std::vector<int>& layers,
                                  const std::vector<const char*>& parameters) const {
        // The checks look at the show only at the times found from these tracks. A check that
        // starts to read another parameter must add it to its list, or a moment where only that
        // parameter changes can be passed over.
        std::vector<const FloatTrack*> values{&facts.show.routeTrack(pipe)};
        std::vector<const StepTrack*> steps;
        for (int object : layers) {
            steps.push_back(&facts.show.enableTrack(pipe, object));
            for (const char* parameter : parameters) {
                values.push_back(facts.track(object, parameter));
            }
        }
        return facts.changeTimes(values, steps);
    }

    // Objects drawn after the capture in its pipe never reach the buffer, unless a later
    // capturing layer takes them.
    void checkCaptureComesLast(int pipe, int capture) {
        for (int object = capture + 1; object < count(); ++object) {
            if (objects[static_cast<size_t>(object)].type == kCameraType) continue;
            if (!facts.everEnabled(pipe, object)) continue;
            // The later objects' tracks are needed as well: when a later layer stops capturing, an
            // object it took until then is missed from that moment on, and the moment must be
            // among the times tested.
            std::vector<int> involved{capture, object};
            for (int later = object + 1; later < count(); ++later) involved.push_back(later);
            for (uint32_t t : timesOf(pipe, involved, {kCapture})) {
                if (!missedAt(pipe, capture, object, t)) continue;
                const ShowFacts::Object& missed = objects[static_cast<size_t>(object)];
                warn(objects[static_cast<size_t>(capture)].line,
                     "layer '" + objects[static_cast<size_t>(capture)].name + "' captures pipe " +
                         std::to_string(pipe) + " before '" + missed.name +
                         "' is drawn in it (declared at line " + std::to_string(missed.line) +
                         "), so the capture misses it: declare the capturing layer after the "
                         "objects it captures");
                // The first object missed ends the search, so a capturing layer gets at most one
                // such warning per pipe, however many objects stand behind it.
                return;
            }
        }
    }

    bool missedAt(int pipe, int capture, int object, uint32_t t) const {
        if (!capturingAt(pipe, capture, t) || !facts.enabledAt(pipe, object, t)) return false;
        // An object that captures at this time does not count as missed. Nor does one with a later
        // capture behind it: with the capture at index 2 and the object at 3, a layer 5 capturing
        // at the same time clears it.
        if (capturingAt(pipe, object, t)) return false;
        for (int later = object + 1; later < count(); ++later) {
            if (capturingAt(pipe, later, t)) return false;
        }
        return true;
    }

    // The layers declared before the capture that draw the buffer it captures into.
    std::vector<int> echoCandidates(int pipe, int capture) const {
        std::vector<int> echoes;
        // Objects draw in the order they are declared, so only layers before the capture can have
        // put the old buffer into the picture it takes. Which image they show changes with time
        // and is compared later, for each time.
        for (int layer = 0; layer < capture; ++layer) {
            if (facts.isLayer(layer) && facts.everEnabled(pipe, layer)) echoes.push_back(layer);
        }
        return echoes;
    }

    // With feedback f, the capture adds the old buffer back weighted by f x f; an echo layer
    // drawing the old buffer before it adds its alpha's worth. Together at 1 or more, every
    // frame holds at least as much of the old picture as the last one, and it goes white.
    void checkFeedbackFades(int pipe, int capture) {
        const std::vector<int> echoes = echoCandidates(pipe, capture);
        std::vector<int> layers = echoes;
        layers.push_back(capture);
        // One mark for each echo layer and a last one for feedback without an echo, so each cause
        // is reported once, at the first time it is found.
        std::vector<bool> warned(echoes.size() + 1, false);
        for (uint32_t t : timesOf(pipe, layers, {kCapture, kFeedback, kShow, kAlpha, kBlending})) {
            if (!capturingAt(pipe, capture, t)) continue;
            const std::string buffer = facts.imageAt(capture, t);
            const float feedback = clampUnit(facts.valueAt(capture, kFeedback, t));
            const float fed = feedback * feedback;
            bool echoed = false;
            for (size_t e = 0; e < echoes.size(); ++e) {
                const int echo = echoes[e];
                // An echo counts only while it is enabled, is not capturing itself and shows the
                // very buffer being captured into.
                if (!facts.enabledAt(pipe, echo, t) || facts.valueAt(echo, kCapture, t) != 0.0f ||
                    facts.imageAt(echo, t) != buffer) {
                    continue;
                }
                echoed = true;
                const Echo weight = echoWeight(echo, t);
                // Feedback 0.8 feeds back 0.64. An echo with alpha 0.3 makes 0.94, which fades;
                // with alpha 0.5 it makes 1.14, which is reported.
                if (weight.alpha + fed < 1.0f || warned[e]) continue;
                warned[e] = true;
                warnWhiteout(pipe, capture, t, feedback, weight);
            }
            // Without an echo only a feedback of 1 gets here, as the square of anything smaller
            // stays below 1: 0.9 gives 0.81.
            if (!echoed && fed >= 1.0f && !warned.back()) {
                warned.back() = true;
                warnWhiteout(pipe, capture, t, feedback, Echo{});
            }
        }
    }

    // How much of the old buffer an echo layer puts back: alpha only counts when the layer
    // blends; an opaque layer covers with all it has.
    struct Echo {
        int layer = -1;  // -1: none
        float alpha = 0.0f;
        bool opaque = false;
    };

    Echo echoWeight(int echo, uint32_t t) const {
        const float blending = facts.valueAt(echo, kBlending, t);
        // The range is tested first because casting a float that does not fit an int32_t is
        // undefined; NaN fails the test too. Such a value counts as opaque, with the full weight
        // of 1, which reaches the limit at any feedback.
        const bool whole = blending > -2147483648.0f && blending < 2147483648.0f;
        if (!whole || !blendsAt(static_cast<int32_t>(blending))) return Echo{echo, 1.0f, true};
        return Echo{echo, clampUnit(facts.valueAt(echo, kAlpha, t)), false};
    }

    void warnWhiteout(int pipe, int capture, uint32_t t, float feedback, const Echo& echo) {
        const std::string& name = objects[static_cast<size_t>(capture)].name;
        int32_t line = facts.lineOfValue(capture, kFeedback, t);
        std::string message = "layer '" + name + "' feeds buffer '" + facts.imageAt(capture, t) +
                              "' back in pipe " + std::to_string(pipe) + " with feedback " +
                              numberText(feedback);
        std::string sum = numberText(feedback) + " x " + numberText(feedback);
        if (echo.layer >= 0) {
            const std::string& echoName = objects[static_cast<size_t>(echo.layer)].name;
            message += " and layer '" + echoName + "' draws it there with alpha " +
                       numberText(echo.alpha) + (echo.opaque ? " (opaque)" : "");
            sum = numberText(echo.alpha) + " + " + sum;
            // Of the lines that set the feedback, the alpha and the blending, the one furthest
            // down the script is named. If all of them are 0, the capturing layer's own line
            // stands in below.
            line = std::max({line, facts.lineOfValue(echo.layer, kAlpha, t),
                             facts.lineOfValue(echo.layer, kBlending, t)});
        }
        if (line == 0) line = objects[static_cast<size_t>(capture)].line;
        const double total = echo.alpha + feedback * feedback;
        warn(line, message + " at " + secondsText(t) + ": " + sum + " = " + numberText(total) +
                       " is not below 1, so the buffer brightens until it is white");
    }

    // A layer's alpha only counts with blending 1 or 2.
    void checkAlphaCounts(int layer) {
        // Only the first object of a name is looked at, so layers sharing a name do not repeat the
        // warning.
        if (!facts.isLayer(layer) || !objects[static_cast<size_t>(layer)].firstOfItsName) return;
        const FloatTrack* blending = facts.track(layer, kBlending);
        if (blending == nullptr || !opaqueAllAlong(*blending)) return;
        const int32_t line = firstAlphaLine(layer);
        if (line == 0) return;
        warn(line, "layer '" + objects[static_cast<size_t>(layer)].name +
                       "' has its alpha keyed, but its blending is 0 all along: alpha only "
                       "counts with blending 1 or 2");
    }

    // Returns the line of the first Set or Ramp event in the list that keys the layer's alpha, or
    // 0 when there is none, which the caller takes as nothing to report. The event holds the
    // parameter as an index, so it is checked against the layer's own list before its name is
    // read.
    int32_t firstAlphaLine(int layer) const {
        const ParameterList list = facts.show.parametersOf(layer);
        for (const LineEvent& event : facts.lines.events) {
            const bool keys =
                event.kind == LineEvent::Kind::Set || event.kind == LineEvent::Kind::Ramp;
            if (keys && event.object == layer && event.parameter >= 0 &&
                event.parameter < list.count &&
                std::string(list.names[event.parameter]) == kAlpha) {
                return event.line;
            }
        }
        return 0;
    }

    static bool opaqueAllAlong(const FloatTrack& track) {
        for (int32_t k = 0; k < track.count(); ++k) {
            const FloatKey& key = track.keyAt(k);
            // 64 bits wide because the two ends can lie almost the whole int32_t range apart, and
            // their difference would overflow 32 bits.
            int64_t low = 0;
            if (!wholeOf(key.value, low)) return false;
            int64_t high = low;
            // A ramping key also passes the whole numbers up to the next key's value: from 0 to
            // 1.5 it covers 0 and 1, and the 1 blends. A key that holds covers only its own.
            const bool ramps = key.kind != 0 || key.slope != 0.0f;
            if (ramps && k + 1 < track.count() && !wholeOf(track.keyAt(k + 1).value, high)) {
                return false;
            }
            if (low > high) std::swap(low, high);
            // Any three whole numbers in a row hold a blending one.
            if (high - low >= 2) return false;
            for (int64_t value = low; value <= high; ++value) {
                if (blendsAt(value)) return false;
            }
        }
        return true;
    }

    static bool wholeOf(float value, int64_t& whole) {
        if (!(value > -2147483648.0f && value < 2147483648.0f)) return false;
        whole = static_cast<int32_t>(value);
        return true;
    }

    // "disable (ship)" acts on pipe 0 alone: an object on only in other pipes stays on.
    void checkDisablesReachTheirPipe() {
        std::vector<std::pair<int, int>> warned;
        for (const LineEvent& event : facts.lines.events) {
            if (event.kind != LineEvent::Kind::Disable || event.object < 0) continue;
            const int object = event.object;
            const int pipe = event.pipe;
            // The pipe number comes from the script event, so its range is checked before it is
            // used. A pipe where the object is enabled at some time is no mistake.
            if (pipe < 0 || pipe >= Demo::kPipeCount || facts.everEnabled(pipe, object)) continue;
            const std::vector<int> others = pipesEnabling(object);
            const std::pair<int, int> key{object, pipe};
            // An object enabled nowhere has nothing left on, and a disable repeated for the same
            // object and pipe is reported only at its first event.
            if (others.empty() || std::find(warned.begin(), warned.end(), key) != warned.end()) {
                continue;
            }
            warned.push_back(key);
            warnDisable(event, others);
        }
    }

    std::vector<int> pipesEnabling(int object) const {
        std::vector<int> pipes;
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
            if (facts.everEnabled(pipe, object)) pipes.push_back(pipe);
        }
        return pipes;
    }

    void warnDisable(const LineEvent& event, const std::vector<int>& others) {
        const std::string& name = objects[static_cast<size_t>(event.object)].name;
        std::string where = others.size() == 1 ? "pipe " : "pipes ";
        // Commas between the numbers and "and" before the last: 0, 1 and 2 read "pipes 0, 1 and
        // 2".
        for (size_t i = 0; i < others.size(); ++i) {
            where += (i == 0                   ? ""
                      : i + 1 == others.size() ? " and "
                                               : ", ") +
                     std::to_string(others[i]);
        }
        std::string message = "'" + name + "' is disabled in pipe " + std::to_string(event.pipe) +
                              ", where it is never enabled: it is enabled in " + where +
                              " and stays on there";
        // With several pipes no single disable would turn the object off, so the hint is given for
        // one pipe only.
        if (others.size() == 1) {
            message += " (disable (" + std::to_string(others[0]) + " " + name + ") turns it off)";
        }
        warn(event.line, message);
    }

    // References, not copies: the facts must outlive the finder.
    const ShowFacts& facts;
    const std::vector<ShowFacts::Object>& objects;
    std::vector<std::string> warnings;
};

}  // namespace

std::vector<std::string> timelineWarnings(const ShowFacts& facts) {
    return TimelineFinder(facts).find();
}
