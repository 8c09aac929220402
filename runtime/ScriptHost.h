#pragma once

#include <cstdint>
#include <string>

// The records are declared where they belong; the interface only names them, so the
// script reader can include this header without pulling in the runtime.
enum class HeaderKey : int;
struct DisplaySettings;
struct ImageRecord;
struct RampCurve;
enum class MusicBand : int32_t;

// What the script reader calls on the runtime while it parses. Times are milliseconds
// of show time. A bool result is true for done; on false the host has already printed
// its one line on stderr, and the reader decides whether to go on.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;

    // Header line: Title and Music store the value; Fullscreen ignores it and switches on.
    virtual void setHeaderValue(HeaderKey key, const std::string& value) = 0;
    // The three declarations return false when the host printed a line about them: the
    // thing was refused, or made otherwise than declared (a buffer of another size). The
    // reader then names the declaration's line and goes on whatever the result.
    // Resources line; filter and wrap are GL enums.
    virtual bool declareImage(const std::string& name, const std::string& file, int filter,
                              int wrap) = 0;
    // Resources line; size in pixels ("auto" already replaced by the default buffer size).
    virtual bool declareBuffer(const std::string& name, int size, int filter, int wrap) = 0;
    // Resources line: a TrueType or OpenType font file. Hosts that keep no fonts (the
    // checker's line recorder) accept it as it is.
    virtual bool declareFont(const std::string&, const std::string&) { return true; }
    // Objects line; argv holds argc words that live only during the call.
    virtual bool declareObject(const std::string& name, const std::string& type, int argc,
                               const char** argv) = 0;
    // Script events; false stops the Script block.
    virtual bool setParameter(const std::string& object, const std::string& parameter,
                              uint32_t timeMs, float value) = 0;
    virtual bool animateParameter(const std::string& object, const std::string& parameter,
                                  uint32_t fromMs, float fromValue, uint32_t toMs,
                                  float toValue) = 0;
    // A ramp along a curve (runtime/RampCurve.h); refused as animateParameter is.
    virtual bool animateCurve(const std::string& object, const std::string& parameter,
                              uint32_t fromMs, float fromValue, uint32_t toMs, float toValue,
                              const RampCurve& curve) = 0;
    // From fromMs until untilMs the value is low + (high - low) x the soundtrack's level of
    // band (0..1) at every moment; from untilMs on, what the track held before. Refused
    // as animateParameter is.
    virtual bool followLevel(const std::string& object, const std::string& parameter,
                             uint32_t fromMs, uint32_t untilMs, float low, float high,
                             MusicBand band) = 0;
    // The value the parameter's track ends on as it stands (its default before any key):
    // where a ramp with no from-value starts. False after the same lines as setParameter.
    virtual bool lastValue(const std::string& object, const std::string& parameter,
                           float& value) = 0;
    virtual bool setObjectEnabled(const std::string& object, uint32_t timeMs, bool enabled,
                                  int pipe) = 0;
    // target: 0 the display, -1 a buffer of the default size, n a buffer of n x n.
    virtual bool setPipeRoute(uint32_t timeMs, int pipe, int target) = 0;
    virtual bool resetObject(const std::string& object, uint32_t timeMs) = 0;
    // A repeat's count as the line gives it once its "%" parameters are replaced, before
    // it is read as a whole number ("2.5" repeats twice); the reader has checked the rest
    // of the repeat. Only a host that looks for mistakes (the checker's line recorder)
    // needs it.
    virtual void noteRepeatCount(const std::string&) {}
    // A later call replaces an earlier one.
    virtual void setStartTime(uint32_t timeMs) = 0;
    virtual void setEndTime(uint32_t timeMs) = 0;
    // All-zero record (after the store's message) for an undeclared name.
    virtual ImageRecord findImage(const std::string& name) = 0;
    virtual DisplaySettings displaySettings() = 0;
};
