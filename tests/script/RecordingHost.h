#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/ImageRecord.h"
#include "runtime/DisplaySettings.h"
#include "runtime/HeaderKey.h"
#include "runtime/ScriptHost.h"

// A ScriptHost that writes every call, with its arguments, as one line of text, such as
// "setParameter(back, zoom, 0, 2)". A call whose text is in `refused` returns false after
// printing "refused " + that text, standing in for the runtime's own message.
class RecordingHost : public ScriptHost {
public:
    void setHeaderValue(HeaderKey key, const std::string& value) override;
    bool declareImage(const std::string& name, const std::string& file, int filter,
                      int wrap) override;
    bool declareBuffer(const std::string& name, int size, int filter, int wrap) override;
    bool declareFont(const std::string& name, const std::string& file) override;
    bool declareObject(const std::string& name, const std::string& type, int argc,
                       const char** argv) override;
    bool setParameter(const std::string& object, const std::string& parameter, uint32_t timeMs,
                      float value) override;
    bool animateParameter(const std::string& object, const std::string& parameter, uint32_t fromMs,
                          float fromValue, uint32_t toMs, float toValue) override;
    // "animateCurve(back, zoom, 0, 1, 1000, 2, inout.cubic)", with the bezier's points or
    // catmull's values in brackets and a cut start as "from 0.25" after the name.
    bool animateCurve(const std::string& object, const std::string& parameter, uint32_t fromMs,
                      float fromValue, uint32_t toMs, float toValue,
                      const RampCurve& curve) override;
    // "followLevel(back, alpha, 8000, 40000, 0, 1, bass)".
    bool followLevel(const std::string& object, const std::string& parameter, uint32_t fromMs,
                     uint32_t untilMs, float low, float high, MusicBand band) override;
    // Gives lastValues["object.parameter"], 0 when absent.
    bool lastValue(const std::string& object, const std::string& parameter, float& value) override;
    bool setObjectEnabled(const std::string& object, uint32_t timeMs, bool enabled,
                          int pipe) override;
    bool setPipeRoute(uint32_t timeMs, int pipe, int target) override;
    bool resetObject(const std::string& object, uint32_t timeMs) override;
    void setStartTime(uint32_t timeMs) override;
    void setEndTime(uint32_t timeMs) override;
    ImageRecord findImage(const std::string& name) override;
    DisplaySettings displaySettings() override;

    std::vector<std::string> calls;
    std::set<std::string> refused;
    std::map<std::string, float> lastValues;
    bool quiet = false;  // record without printing refusals (fuzzing)

private:
    bool record(const std::string& call);
};
