#include "tools/vesk-preview/ShowWarnings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runtime/Demo.h"

namespace {

const char* const kLayerType = "layer";
const char* const kCameraType = "camera";
const char* const kModelType = "3ds";
const char* const kCaptureParameter = "renderToBuffer";

int32_t enabledAt(const StepTrack& track, uint32_t timeMs) {
    int32_t value = 0;
    for (int32_t i = 0; i < track.count() && track.keyAt(i).time <= timeMs; ++i) {
        value = track.keyAt(i).value;
    }
    return value;
}

bool everEnabled(const StepTrack& track) {
    for (int32_t i = 0; i < track.count(); ++i) {
        if (track.keyAt(i).value != 0) return true;
    }
    return false;
}

bool everNonZero(const FloatTrack& track) {
    for (int32_t i = 0; i < track.count(); ++i) {
        if (track.keyAt(i).value != 0.0f) return true;
    }
    return false;
}

std::string secondsText(uint32_t timeMs) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", timeMs / 1000.0);
    return text;
}

// What the checks need to know of each created object, by object index.
struct ObjectFacts {
    std::string name;
    std::string type;
    std::vector<std::string> images;  // a layer's image names
};

class WarningFinder {
public:
    explicit WarningFinder(const Demo& show) : show(show) {
        facts.resize(static_cast<size_t>(show.objectCount()));
        for (const DeclaredObject& object : show.inventory().objects) {
            if (object.objectIndex < 0) continue;
            ObjectFacts& fact = facts[static_cast<size_t>(object.objectIndex)];
            fact.name = object.name;
            fact.type = object.type;
            if (object.type == kLayerType) fact.images = object.arguments;
        }
    }

    std::vector<std::string> find() {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) checkModelsHaveCameras(pipe);
        checkShownBuffersAreFilled();
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) checkBufferPipeIsCaptured(pipe);
        checkObjectsAreEnabled();
        for (const std::string& name : show.uncalledSubScripts()) {
            warnings.push_back("warning: sub script '" + name + "' is never called");
        }
        checkPicturesAreUsed();
        return warnings;
    }

private:
    bool enabledAnywhere(int object) const {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
            if (everEnabled(show.enableTrack(pipe, object))) return true;
        }
        return false;
    }

    bool captures(int object) const {
        const ParameterList list = show.parametersOf(object);
        for (int32_t j = 0; j < list.count; ++j) {
            if (std::strcmp(list.names[j], kCaptureParameter) == 0) {
                return everNonZero(show.parameterTracksOf(object)[static_cast<size_t>(j)]);
            }
        }
        return false;
    }

    bool routedToBuffer(int pipe) const { return everNonZero(show.routeTrack(pipe)); }

    bool isVisible(uint32_t fromMs, uint32_t toMs) const {
        const uint32_t end = show.endTime();
        return toMs > show.startTime() && (end == 0 || fromMs <= end);
    }

    // A model drawn while no camera declared before it is enabled in its pipe is seen
    // through whatever view the previous pipe or frame left.
    void checkModelsHaveCameras(int pipe) {
        for (size_t m = 0; m < facts.size(); ++m) {
            if (facts[m].type != kModelType) continue;
            std::vector<uint32_t> times;
            const int model = static_cast<int>(m);
            collectTimes(pipe, model, times);
            for (size_t i = 0; i < times.size(); ++i) {
                const uint32_t next = i + 1 < times.size() ? times[i + 1] : UINT32_MAX;
                if (!isVisible(times[i], next)) continue;
                const uint32_t at = std::max(times[i], show.startTime());
                if (enabledAt(show.enableTrack(pipe, model), at) == 0) continue;
                if (cameraBefore(pipe, model, at)) continue;
                warnings.push_back("warning: 3ds object '" + facts[m].name + "' is drawn in pipe " +
                                   std::to_string(pipe) + " at " + secondsText(at) +
                                   " with no camera enabled before it");
                break;
            }
        }
    }

    void collectTimes(int pipe, int model, std::vector<uint32_t>& times) const {
        for (int i = 0; i <= model; ++i) {
            if (i != model && facts[static_cast<size_t>(i)].type != kCameraType) continue;
            const StepTrack& track = show.enableTrack(pipe, i);
            for (int32_t k = 0; k < track.count(); ++k) times.push_back(track.keyAt(k).time);
        }
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
    }

    bool cameraBefore(int pipe, int model, uint32_t timeMs) const {
        for (int i = 0; i < model; ++i) {
            if (facts[static_cast<size_t>(i)].type != kCameraType) continue;
            if (enabledAt(show.enableTrack(pipe, i), timeMs) != 0) return true;
        }
        return false;
    }

    bool isBuffer(const std::string& name) const {
        const std::vector<std::string>& buffers = show.inventory().buffers;
        return std::find(buffers.begin(), buffers.end(), name) != buffers.end();
    }

    // A buffer is filled by a capturing layer that lists it and is enabled in a pipe
    // that is routed to a buffer.
    bool isFilled(const std::string& buffer) const {
        for (size_t i = 0; i < facts.size(); ++i) {
            const std::vector<std::string>& images = facts[i].images;
            if (std::find(images.begin(), images.end(), buffer) == images.end()) continue;
            const int layer = static_cast<int>(i);
            if (!captures(layer)) continue;
            for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
                if (everEnabled(show.enableTrack(pipe, layer)) && routedToBuffer(pipe)) return true;
            }
        }
        return false;
    }

    void checkShownBuffersAreFilled() {
        for (size_t i = 0; i < facts.size(); ++i) {
            if (!enabledAnywhere(static_cast<int>(i))) continue;
            for (const std::string& image : facts[i].images) {
                if (!isBuffer(image) || isFilled(image)) continue;
                warnings.push_back("warning: layer '" + facts[i].name + "' shows buffer '" + image +
                                   "', which no layer captures a buffer pipe into");
            }
        }
    }

    // A pipe routed to a buffer draws off screen; without a layer that captures it there,
    // its drawing is lost.
    void checkBufferPipeIsCaptured(int pipe) {
        if (!routedToBuffer(pipe)) return;
        for (size_t i = 0; i < facts.size(); ++i) {
            const int layer = static_cast<int>(i);
            if (facts[i].type == kLayerType && everEnabled(show.enableTrack(pipe, layer)) &&
                captures(layer)) {
                return;
            }
        }
        warnings.push_back("warning: pipe " + std::to_string(pipe) +
                           " is routed to a buffer, but no layer in it captures what it draws");
    }

    void checkObjectsAreEnabled() {
        for (size_t i = 0; i < facts.size(); ++i) {
            if (!enabledAnywhere(static_cast<int>(i))) {
                warnings.push_back("warning: object '" + facts[i].name + "' is never enabled");
            }
        }
    }

    void checkPicturesAreUsed() {
        const ShowInventory& inventory = show.inventory();
        for (const ShowInventory::Image& image : inventory.images) {
            if (!image.loaded) continue;
            const std::vector<std::string>& asked = inventory.imagesAskedFor;
            if (std::find(asked.begin(), asked.end(), image.name) != asked.end()) continue;
            warnings.push_back("warning: picture '" + image.name + "' (" + image.file +
                               ") is declared but never used");
        }
    }

    const Demo& show;
    std::vector<ObjectFacts> facts;
    std::vector<std::string> warnings;
};

}  // namespace

std::vector<std::string> showWarnings(const Demo& show) {
    return WarningFinder(show).find();
}
