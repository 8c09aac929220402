#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "check/ShowLines.h"
#include "runtime/DisplaySettings.h"
#include "runtime/ScriptHost.h"

class Demo;
class ScriptParser;

// Reads the script of a show the Demo has already read, a second time, with the engine's
// own reader, and writes down the file line of every declaration and event. The Demo's
// tracks say what happens and when; this says where the script says so. The reading draws
// the same "rand" values as the first, so both agree event for event.
class LineRecorder : public ScriptHost {
public:
    // show has read the script whole; display is its own record.
    LineRecorder(const Demo& show, const DisplaySettings& display, ShowLines& lines);

    // False when the second reading failed: the file changed since the first one.
    static bool record(const Demo& show, const DisplaySettings& display, ShowLines& lines);

    // ScriptHost: every call is taken as the Demo took it; nothing is printed.
    void setHeaderValue(HeaderKey key, const std::string& value) override;
    bool declareImage(const std::string& name, const std::string& file, int filter,
                      int wrap) override;
    bool declareBuffer(const std::string& name, int size, int filter, int wrap) override;
    bool declareObject(const std::string& name, const std::string& type, int argc,
                       const char** argv) override;
    bool setParameter(const std::string& object, const std::string& parameter, uint32_t timeMs,
                      float value) override;
    bool animateParameter(const std::string& object, const std::string& parameter, uint32_t fromMs,
                          float fromValue, uint32_t toMs, float toValue) override;
    bool animateCurve(const std::string& object, const std::string& parameter, uint32_t fromMs,
                      float fromValue, uint32_t toMs, float toValue,
                      const RampCurve& curve) override;
    // Recorded as a ramp over the time the level is followed.
    bool followLevel(const std::string& object, const std::string& parameter, uint32_t fromMs,
                     uint32_t untilMs, float low, float high, MusicBand band) override;
    bool lastValue(const std::string& object, const std::string& parameter, float& value) override;
    bool setObjectEnabled(const std::string& object, uint32_t timeMs, bool enabled,
                          int pipe) override;
    bool setPipeRoute(uint32_t timeMs, int pipe, int target) override;
    bool resetObject(const std::string& object, uint32_t timeMs) override;
    // Writes down a count a call passed that is not whole.
    void noteRepeatCount(const std::string& count) override;
    void setStartTime(uint32_t timeMs) override;
    void setEndTime(uint32_t timeMs) override;
    ImageRecord findImage(const std::string& name) override;
    DisplaySettings displaySettings() override { return display; }

private:
    int32_t line() const;
    // The created object a name reaches (the first of that name), or -1.
    int32_t objectIndex(const std::string& name) const;
    int32_t parameterIndex(int32_t object, const std::string& parameter) const;
    bool addRamp(const std::string& object, const std::string& parameter, uint32_t fromMs,
                 uint32_t toMs, float toValue);
    void addEvent(LineEvent event);

    const Demo& show;
    DisplaySettings display;
    ShowLines& lines;
    const ScriptParser* parser = nullptr;  // not owned; set while record() reads
    // Where each keyed parameter's track ends, by (object, parameter): ramps "= to" start there.
    std::map<std::pair<int32_t, int32_t>, float> lastValues;
    // Names already looked up: a long timeline names the same few again and again.
    mutable std::unordered_map<std::string, int32_t> objectIndices;
    mutable std::unordered_map<std::string, int32_t> parameterIndices;  // "object\nparameter"
};
