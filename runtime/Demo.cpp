#include "runtime/Demo.h"

#include <cstdio>
#include <cstring>

#include "runtime/DemoServices.h"
#include "runtime/HeaderKey.h"
#include "runtime/MusicAnalyser.h"
#include "script/NearestName.h"
#include "script/ScriptParser.h"
#include "script/SizeText.h"

namespace {

void printLine(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

Demo::Demo() {
    services = std::make_unique<DemoServices>(*this, moment, resources);
    reader = std::make_unique<ScriptParser>(*this);
    factory.setServices(services.get());
    // A new route track holds 0 ms -> 0: every pipe starts routed to the display.
}

Demo::~Demo() {
    // The reader and the services refer back to this Demo; they go first. The objects
    // use what the services hold (a shader its GL functions, the music textures) until
    // they are gone, so they go before the services.
    reader.reset();
    factory = ObjectFactory();
    services.reset();
}

void Demo::setDecodeOnly(bool decodeOnly) {
    resources.setDecodeOnly(decodeOnly);
    services->setDecodeOnly(decodeOnly);
}

void Demo::setShaderContext(ShaderContext& maker) {
    services->setShaderContext(&maker);
}

void Demo::setGlLookup(ShaderGl::Lookup lookup) {
    services->setGlLookup(lookup);
}

bool Demo::loadScript() {
    return reader->readHeaderBlock();
}

bool Demo::prepare() {
    if (!reader->readResourcesBlock() || !reader->readObjectsBlock() ||
        !reader->readScriptBlock()) {
        return false;
    }
    analyseMusic();
    return true;
}

// A soundtrack that cannot be analysed leaves every level at 0, and the show goes on, as
// it does without music.
void Demo::analyseMusic() {
    if (musicFileName.empty() || !(followedMusic || musicWanted || services->usesMusic())) return;
    const bool forShaders = services->madeMusicTextures() != nullptr;
    if (reusableMusic && reusableMusic->file == musicFileName &&
        (reusableMusic->withShaderRows || !forShaders)) {
        levels.assign(reusableMusic);
        return;
    }
    auto analysis = std::make_shared<MusicAnalysis>();
    analysis->withShaderRows = forShaders;
    std::string error;
    if (MusicAnalyser::analyseFile(musicFileName, *analysis, error)) {
        levels.assign(std::move(analysis));
    } else if (followedMusic) {
        printLine("Unable to analyse music: " + error);
    }
}

float Demo::tempo() const {
    return reader->tempo();
}

void Demo::setClock(ShowClock& newClock) {
    clock = &newClock;
}

bool Demo::isFinished() {
    if (endTimeMs == 0) return false;
    // Compared as show time: adding the end time to the start tick instead would wrap
    // whenever the start time lies beyond the clock reading at start-up.
    const uint32_t showTimeMs = clock->ticks() - startTick;
    return showTimeMs > endTimeMs;
}

void Demo::setHeaderValue(HeaderKey key, const std::string& value) {
    switch (key) {
        case HeaderKey::Title:
            title = value;
            break;
        case HeaderKey::Music:
            musicFileName = value;
            break;
        case HeaderKey::Fullscreen:
            fullscreen = true;
            break;
        case HeaderKey::Size:
            // The reader has refused every text that is no size; a failed read keeps the
            // size there was.
            SizeText::read(value, showWidth, showHeight);
            break;
    }
}

bool Demo::declareImage(const std::string& name, const std::string& file, int filter, int wrap) {
    const int linesBefore = resources.reportedLines();
    const bool loaded = resources.loadImage(name.c_str(), file.c_str(), filter, wrap);
    declared.images.push_back(ShowInventory::Image{name, file, loaded});
    return loaded && resources.reportedLines() == linesBefore;
}

bool Demo::declareBuffer(const std::string& name, int size, int filter, int wrap) {
    const int kRgba = 4;
    declared.buffers.push_back(ShowInventory::Buffer{name, size});
    const int linesBefore = resources.reportedLines();
    return resources.createBuffer(name.c_str(), size, kRgba, filter, wrap) &&
           resources.reportedLines() == linesBefore;
}

bool Demo::declareFont(const std::string& name, const std::string& file) {
    const bool loaded = resources.loadFont(name.c_str(), file.c_str());
    declared.fonts.push_back(ShowInventory::Font{name, file, loaded});
    return loaded;
}

// An object says what went wrong through the factory's refusal, or, for a picture it
// asks for that was never declared, through the store.
bool Demo::declareObject(const std::string& name, const std::string& type, int argc,
                         const char** argv) {
    DeclaredObject declaration{name, type, {}, -1};
    for (int i = 0; argv != nullptr && i < argc; ++i) declaration.arguments.emplace_back(argv[i]);
    const int linesBefore = resources.reportedLines() + services->reportedLines();
    const int notesBefore = services->notedLines();
    const int musicAsksBefore = services->musicRequests();
    const bool created = factory.create(name.c_str(), type.c_str(), argc, argv);
    declaration.readsMusic = services->musicRequests() != musicAsksBefore;
    if (created) declaration.objectIndex = factory.count() - 1;
    declaration.line = reader->currentLineNumber();
    declared.objects.push_back(std::move(declaration));
    const bool quiet = created &&
                       resources.reportedLines() + services->reportedLines() == linesBefore &&
                       services->notedLines() == notesBefore;
    if (!created) return false;
    // A second object of a name already in use gets the first one's list here; no event
    // can reach it by name, so its tracks only keep the invariant of one entry per object.
    const ParameterList list = factory.parameters(name.c_str());
    std::vector<FloatTrack> tracks(list.count > 0 ? list.count : 0);
    for (size_t j = 0; j < tracks.size(); ++j) tracks[j].addKey(0, list.values[j]);
    parameterTracks.push_back(std::move(tracks));
    for (auto& pipeTracks : enableTracks) pipeTracks.emplace_back();
    return quiet;
}

// A track refuses a key only when it would go back before the last one; the track has
// said so, and this names that last key, so the two lines to reorder are both known.
template <class Track>
bool Demo::keyed(Track& track, uint32_t timeMs, bool accepted) {
    if (accepted) {
        track.setLastLine(reader->currentLineNumber(), reader->currentCalls());
        return true;
    }
    std::string detail = "   it is at " + std::to_string(timeMs) + " ms, before the key at " +
                         std::to_string(track.lastTime()) + " ms";
    if (track.lastLine() > 0) {
        detail += " set by " + reader->fileName() + "(" + std::to_string(track.lastLine()) + ")";
        // The run lines that led to this line are named below it; other ones only here.
        if (track.lastCalls() != reader->currentCalls()) {
            detail += reader->callsText(track.lastCalls());
        }
    }
    printLine(detail);
    return false;
}

int Demo::findObject(const std::string& object) {
    const int index = factory.indexOf(object.c_str());
    if (index < 0) printLine("Undeclared object: " + object);
    return index;
}

FloatTrack* Demo::findParameterTrack(const std::string& object, const std::string& parameter) {
    const ParameterList list = factory.parameters(object.c_str());
    if (list.objectIndex < 0) {
        printLine("Undeclared object: " + object);
        return nullptr;
    }
    std::vector<FloatTrack>& tracks = parameterTracks[list.objectIndex];
    for (int32_t j = 0; j < list.count && j < static_cast<int32_t>(tracks.size()); ++j) {
        if (std::strcmp(list.names[j], parameter.c_str()) == 0) return &tracks[j];
    }
    printLine("Undeclared parameter '" + parameter + "' for object " + object);
    const std::vector<std::string> names(list.names, list.names + list.count);
    const std::string nearest = NearestName::find(parameter, names);
    if (!nearest.empty()) {
        printLine("   did you mean `" + object + "." + nearest +
                  "`? it is the nearest parameter of " + object);
    }
    return nullptr;
}

// A value the object says can mean nothing is still keyed: the line names it and the
// show goes on, as with a picture that is missing.
void Demo::checkValue(const std::string& object, const std::string& parameter, float value) {
    const ParameterList list = factory.parameters(object.c_str());
    for (int32_t j = 0; j < list.count; ++j) {
        if (std::strcmp(list.names[j], parameter.c_str()) != 0) continue;
        const std::string problem = factory.valueProblem(list.objectIndex, j, value);
        // A repeated line gives the same value every time; once is enough.
        const int line = reader->currentLineNumber();
        if (problem.empty() || line == valueProblemLine) return;
        valueProblemLine = line;
        char number[32];
        std::snprintf(number, sizeof(number), "%g", static_cast<double>(value));
        printLine(problem + ", not " + number);
        reader->reportDeclarationPlace();
        return;
    }
}

// A from-value where the track already stood (a ramp from where the value is) was checked
// on the line that keyed it; this line is named for the values it writes.
void Demo::checkRampValues(const std::string& object, const std::string& parameter, float before,
                           float fromValue, float toValue) {
    if (fromValue != before) checkValue(object, parameter, fromValue);
    checkValue(object, parameter, toValue);
}

bool Demo::setParameter(const std::string& object, const std::string& parameter, uint32_t timeMs,
                        float value) {
    FloatTrack* track = findParameterTrack(object, parameter);
    if (track == nullptr || !keyed(*track, timeMs, track->addKey(timeMs, value))) return false;
    checkValue(object, parameter, value);
    return true;
}

bool Demo::animateParameter(const std::string& object, const std::string& parameter,
                            uint32_t fromMs, float fromValue, uint32_t toMs, float toValue) {
    FloatTrack* track = findParameterTrack(object, parameter);
    if (track == nullptr) return false;
    const float before = track->lastValue();
    if (!keyed(*track, fromMs, track->addRamp(fromMs, fromValue, toMs, toValue))) return false;
    checkRampValues(object, parameter, before, fromValue, toValue);
    return true;
}

bool Demo::animateCurve(const std::string& object, const std::string& parameter, uint32_t fromMs,
                        float fromValue, uint32_t toMs, float toValue, const RampCurve& curve) {
    FloatTrack* track = findParameterTrack(object, parameter);
    if (track == nullptr) return false;
    const float before = track->lastValue();
    if (!keyed(*track, fromMs, track->addCurve(fromMs, fromValue, toMs, toValue, curve))) {
        return false;
    }
    checkRampValues(object, parameter, before, fromValue, toValue);
    return true;
}

bool Demo::followLevel(const std::string& object, const std::string& parameter, uint32_t fromMs,
                       uint32_t untilMs, float low, float high, MusicBand band) {
    FloatTrack* track = findParameterTrack(object, parameter);
    if (track == nullptr) return false;
    followedMusic = true;
    const float before = track->lastValue();
    return keyed(*track, fromMs,
                 track->addFollow(fromMs, untilMs, low, high, band, levels, before));
}

bool Demo::lastValue(const std::string& object, const std::string& parameter, float& value) {
    const FloatTrack* track = findParameterTrack(object, parameter);
    if (track == nullptr) return false;
    value = track->lastValue();
    return true;
}

bool Demo::setObjectEnabled(const std::string& object, uint32_t timeMs, bool enabled, int pipe) {
    if (pipe < 0 || pipe >= kPipeCount) {
        printLine("Pipe id out of bounds");
        return false;
    }
    const int index = findObject(object);
    if (index < 0) return false;
    StepTrack& track = enableTracks[pipe][index];
    return keyed(track, timeMs, track.addKey(timeMs, enabled ? 1 : 0));
}

bool Demo::setPipeRoute(uint32_t timeMs, int pipe, int target) {
    if (pipe < 0 || pipe >= kPipeCount) {
        printLine("Pipe id out of bounds");
        return false;
    }
    FloatTrack& track = routeTracks[pipe];
    return keyed(track, timeMs, track.addKey(timeMs, static_cast<float>(target)));
}

bool Demo::resetObject(const std::string& object, uint32_t timeMs) {
    const ParameterList list = factory.parameters(object.c_str());
    if (list.objectIndex < 0) {
        printLine("Undeclared object: " + object);
        return false;
    }
    ScriptHost& host = *this;
    for (int32_t j = 0; j < list.count; ++j) {
        if (!host.setParameter(object, list.names[j], timeMs, list.values[j])) return false;
    }
    return true;
}

void Demo::setStartTime(uint32_t timeMs) {
    startTimeMs = timeMs;
}

void Demo::setEndTime(uint32_t timeMs) {
    endTimeMs = timeMs;
}

ImageRecord Demo::findImage(const std::string& name) {
    declared.imagesAskedFor.push_back(name);
    return resources.findImage(name.c_str());
}

const std::string& Demo::scriptFile() const {
    return reader->fileName();
}

int Demo::lastDiagnosticLine() const {
    return reader->lastErrorLine();
}

std::vector<std::string> Demo::uncalledSubScripts() const {
    return reader->uncalledSubScripts();
}

bool Demo::hasTempo() const {
    return reader->hasTempo();
}

int32_t Demo::beatsPerBar() const {
    return reader->beatsPerBar();
}

ParameterList Demo::parametersOf(int object) const {
    return factory.parametersAt(object);
}

DisplaySettings Demo::displaySettings() {
    DisplaySettings settings;
    settings.width = showWidth;
    settings.height = showHeight;
    settings.windowWidth = showWidth;
    settings.windowHeight = showHeight;
    settings.fullscreen = fullscreen;
    settings.title = title.c_str();
    settings.bufferSize = DisplaySettings::defaultBufferSize(settings.width, settings.height);
    return settings;
}
