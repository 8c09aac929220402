#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/FrameTime.h"
#include "objects/MusicRows.h"
#include "objects/ObjectFactory.h"
#include "objects/ShaderGl.h"
#include "resources/ResourceStore.h"
#include "runtime/DisplaySettings.h"
#include "runtime/FloatTrack.h"
#include "runtime/MusicLevels.h"
#include "runtime/PipeViewport.h"
#include "runtime/ScriptHost.h"
#include "runtime/ShowClock.h"
#include "runtime/ShowInventory.h"
#include "runtime/StepTrack.h"

class DemoServices;
class ShaderContext;
class ScriptParser;

// The runtime: owns the script reader, the resources, the scene objects with one track
// per parameter, per pipe and per object, and the show clock. The reader fills it
// through ScriptHost during start-up; afterwards it only renders frames.
class Demo : public ScriptHost {
public:
    static constexpr int kPipeCount = 5;

    Demo();
    ~Demo() override;
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    // Reads data/script.txt's Header block; before any window exists.
    bool loadScript();
    // Resources, Objects and Script blocks, in that order; needs the GL context.
    bool prepare();

    const std::string& musicFile() const { return musicFileName; }
    uint32_t startTime() const { return startTimeMs; }
    uint32_t endTime() const { return endTimeMs; }
    float tempo() const;  // beats per minute, as the Header block set it

    // The clock every later reading comes from; not owned, must outlive the Demo. The
    // default is SDL's clock.
    void setClock(ShowClock& clock);
    // Show time starts at startTime() on the next clock reading.
    void start();
    // One frame: sample the timeline at the clock's show time, push values, draw pipes.
    void renderFrame(const DisplaySettings& display);
    // A frame nobody sees, drawn for what it leaves to the frames after it: what its
    // captures copy into buffers, the random numbers its noisy layers draw, the
    // projection its cameras set. Every object gets the calls renderFrame makes, so all
    // of that is exactly what renderFrame leaves; but a pipe whose pixels no capture can
    // copy (one routed to the display, or a buffer pipe with nothing enabled) draws with
    // every fragment cut away, and no letterbox bars are drawn.
    // With fillBuffers false nothing is drawn or captured at all: every object only
    // does what it hands on besides pixels (SceneObject::renderUnseen), for a caller
    // that clears the buffers afterwards (seek) and wants only the random numbers and
    // the projection.
    void catchUpFrame(const DisplaySettings& display, bool fillBuffers = true);
    // The sampling half of a frame, without drawing: enable tracks, then parameter
    // values and update for every active object. Show times must not decrease.
    void updateObjects(uint32_t timeMs, int elapsedMs);
    // Whether show time has passed the end time; never while the end time is 0.
    bool isFinished();
    // The next frame shows timeMs, whatever the previous one showed: every track's cursor
    // moves there by binary search, the frame delta starts again from 0, and every buffer
    // is cleared as at start-up. The caller's clock must read timeMs's tick from now on.
    void seek(uint32_t timeMs);

    // The soundtrack's levels as the show follows them; all 0 until prepare() has analysed
    // the music, which it does when a line follows a level or a tool asked for it.
    const MusicLevels& musicLevels() const { return levels; }
    // Analyses the soundtrack when a line follows a level or a tool asked for it; prepare()
    // calls it once the Script block is read.
    void analyseMusic();
    // Whether a line of the script follows a level of the music.
    bool followsMusic() const { return followedMusic; }
    // For tools that show the levels: prepare() analyses the music even when no line
    // follows it, and then keeps quiet about music it cannot analyse. Set before prepare().
    void setMusicWanted(bool wanted) { musicWanted = wanted; }
    // An earlier reading's analysis, taken instead of analysing again when it is of the
    // file this show names; the caller knows the file has not changed since. Set before
    // prepare().
    void reuseMusicAnalysis(std::shared_ptr<const MusicAnalysis> analysis) {
        reusableMusic = std::move(analysis);
    }

    // For tools that check a show without a display: pictures are decoded but never
    // uploaded. Set before prepare().
    void setDecodeOnly(bool decodeOnly);
    // With decode-only: where shaders get a context to be compiled in; not owned, must
    // outlive prepare(). Without one they are only read.
    void setShaderContext(ShaderContext& maker);
    // For a program that draws in a context of its own rather than SDL's window (an
    // offscreen one): how shaders find their GL functions there. Set before prepare().
    void setGlLookup(ShaderGl::Lookup lookup);
    // What the script declared, for tools; the engine never reads it.
    const ShowInventory& inventory() const { return declared; }
    const std::string& scriptFile() const;
    // The file line the script reader's last diagnostic named, 0 when it named none.
    int lastDiagnosticLine() const;
    // Sub-scripts of the script that no run line called, once the Script block is read.
    std::vector<std::string> uncalledSubScripts() const;
    bool hasTempo() const;
    int32_t beatsPerBar() const;
    int objectCount() const { return factory.count(); }
    // Tracks by object index and parameter position, for tools that look at a timeline.
    const std::vector<FloatTrack>& parameterTracksOf(int object) const {
        return parameterTracks[object];
    }
    const StepTrack& enableTrack(int pipe, int object) const { return enableTracks[pipe][object]; }
    const FloatTrack& routeTrack(int pipe) const { return routeTracks[pipe]; }
    ParameterList parametersOf(int object) const;

    // ScriptHost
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
    bool animateCurve(const std::string& object, const std::string& parameter, uint32_t fromMs,
                      float fromValue, uint32_t toMs, float toValue,
                      const RampCurve& curve) override;
    bool followLevel(const std::string& object, const std::string& parameter, uint32_t fromMs,
                     uint32_t untilMs, float low, float high, MusicBand band) override;
    bool lastValue(const std::string& object, const std::string& parameter, float& value) override;
    bool setObjectEnabled(const std::string& object, uint32_t timeMs, bool enabled,
                          int pipe) override;
    bool setPipeRoute(uint32_t timeMs, int pipe, int target) override;
    bool resetObject(const std::string& object, uint32_t timeMs) override;
    void setStartTime(uint32_t timeMs) override;
    void setEndTime(uint32_t timeMs) override;
    ImageRecord findImage(const std::string& name) override;
    DisplaySettings displaySettings() override;

private:
    void drawFrame(const DisplaySettings& display, bool seen, bool fillBuffers);
    void renderPipe(uint32_t timeMs, const PipeViewport& view, int pipe);
    // The pipe's objects' renderUnseen: what they hand on besides pixels.
    void renderPipeUnseen(uint32_t timeMs, const PipeViewport& view, int pipe);
    // Whether a capture can copy what the pipe draws this frame.
    bool feedsBuffers(uint32_t timeMs, const PipeViewport& view, int pipe);
    void followMusic(uint32_t timeMs);
    // Blackens the window outside a letterboxed picture.
    void clearBars(const DisplaySettings& display);
    // The object's tracks, or null after "Undeclared object: " / "Undeclared parameter".
    FloatTrack* findParameterTrack(const std::string& object, const std::string& parameter);
    int findObject(const std::string& object);
    // Prints the object's line (and the event's place) for a value it cannot use.
    void checkValue(const std::string& object, const std::string& parameter, float value);
    void checkRampValues(const std::string& object, const std::string& parameter, float before,
                         float fromValue, float toValue);
    // accepted is the track's answer to a key at timeMs; passes it on.
    template <class Track>
    bool keyed(Track& track, uint32_t timeMs, bool accepted);
    bool isActive(int object, uint32_t timeMs);

    std::unique_ptr<ScriptParser> reader;
    ResourceStore resources;
    std::string title;
    std::string musicFileName;
    ObjectFactory factory;
    std::vector<std::vector<FloatTrack>> parameterTracks;  // [object][parameter]
    std::vector<StepTrack> enableTracks[kPipeCount];       // [pipe][object]
    FloatTrack routeTracks[kPipeCount];
    uint32_t startTick = 0;  // clock reading at show time 0
    uint32_t endTimeMs = 0;  // 0: no end
    uint32_t lastTick = 0;
    uint32_t startTimeMs = 0;
    std::unique_ptr<DemoServices> services;
    bool fullscreen = false;
    int32_t showWidth = 800;  // pixels, the Header block's "size"
    int32_t showHeight = 600;
    SdlClock sdlClock;
    ShowClock* clock = &sdlClock;  // not owned
    int32_t maxViewportEdge = 0;   // GL's limit, read once the context exists
    ShowInventory declared;
    FrameTime moment;          // what shaders read of the frame being drawn
    MusicRows musicRows;       // what the music textures hold, filled each frame
    int32_t framesDrawn = 0;   // since start() or the last seek()
    MusicLevels levels;  // the tracks that follow the music point here
    bool followedMusic = false;
    bool musicWanted = false;
    std::shared_ptr<const MusicAnalysis> reusableMusic;
    int valueProblemLine = 0;  // the script line checkValue last printed about
};
