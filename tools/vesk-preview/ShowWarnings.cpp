/*
 * Turns a show that has been read into a list of warning lines. The finder first copies each
 * created object's name, type and layer images into a table indexed by object index; the checks
 * then join that table with the show's enable, route and parameter tracks and its inventory. They
 * append to one shared list, so the order of the calls is the order of the output. Several checks
 * ask only whether a track is ever nonzero, while the camera check follows the keys through time.
 */
#include "tools/vesk-preview/ShowWarnings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runtime/Demo.h"
#include "tools/vesk-preview/BufferPipes.h"

namespace {

const char* const kLayerType = "layer";
const char* const kCameraType = "camera";
const char* const kModelType = "3ds";
const char* const kCaptureParameter = "renderToBuffer";
const char* const kShowParameter = "show";

// Gives the value of the last key at or before timeMs, and 0 before the first key. The loop stops
// at the first later key, so keys must be in time order. With keys 1 at 0 ms and 0 at 5000 ms,
// 4999 gives 1 and 5000 gives 0.
int32_t enabledAt(const StepTrack& track, uint32_t timeMs) {
    int32_t value = 0;
    for (int32_t i = 0; i < track.count() && track.keyAt(i).time <= timeMs; ++i) {
        value = track.keyAt(i).value;
    }
    return value;
}

// Looks at the keys whatever their time, so a key outside the show's run counts too.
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
    // Dividing by 1000.0 keeps the milliseconds: 1500 gives "1.500 s". The largest uint32_t gives
    // "4294967.295 s", which fits the 32 characters.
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
    WarningFinder(const Demo& show, const DisplaySettings& display) : show(show), display(display) {
        // One slot for each object, so an index into facts is also the object index the show's
        // tracks take. Declarations without an object have a negative index and get no slot.
        facts.resize(static_cast<size_t>(show.objectCount()));
        for (const DeclaredObject& object : show.inventory().objects) {
            if (object.objectIndex < 0) continue;
            ObjectFacts& fact = facts[static_cast<size_t>(object.objectIndex)];
            fact.name = object.name;
            fact.type = object.type;
            // Only layers get images, so the checks that walk this list pass over other types
            // without asking for the type.
            if (object.type == kLayerType) fact.images = object.arguments;
        }
    }

    // Meant to run once: a second call would append the same warnings again.
    std::vector<std::string> find() {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) checkModelsHaveCameras(pipe);
        checkShownBuffersAreFilled();
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) checkBufferPipeIsCaptured(pipe);
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) checkBufferPipeFitsThePicture(pipe);
        checkCapturedBuffersFitTheirPipes();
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

    // The object's track of that parameter, or null when it has none.
    const FloatTrack* trackOf(int object, const char* parameter) const {
        const ParameterList list = show.parametersOf(object);
        for (int32_t j = 0; j < list.count; ++j) {
            if (std::strcmp(list.names[j], parameter) == 0) {
                return &show.parameterTracksOf(object)[static_cast<size_t>(j)];
            }
        }
        return nullptr;
    }

    bool captures(int object) const {
        const FloatTrack* track = trackOf(object, kCaptureParameter);
        return track != nullptr && everNonZero(*track);
    }

    bool routedToBuffer(int pipe) const { return everNonZero(show.routeTrack(pipe)); }

    // Tells whether the span from fromMs up to, but not including, toMs meets the show's run; an
    // end of 0 means no end. With a start of 1000, the span 0 to 1000 is out and 0 to 1001 is in.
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
                // The enable states that matter change only at the times collected, so one test
                // for each span between them is enough; the last span runs on to the largest time.
                const uint32_t next = i + 1 < times.size() ? times[i + 1] : UINT32_MAX;
                if (!isVisible(times[i], next)) continue;
                // A span that began before the show is judged at the show's start. With times 0
                // and 3000 and a start of 2000, the first span is tested at 2000, where the key at
                // 0 still holds.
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
        // Takes the model's own keys and those of cameras with a lower index, the same cameras
        // cameraBefore asks. Without the cameras' keys, one could be switched off in the middle of
        // a span unseen.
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

    // The first buffer of that name, as a layer finds it, or null.
    const ShowInventory::Buffer* findBuffer(const std::string& name) const {
        for (const ShowInventory::Buffer& buffer : show.inventory().buffers) {
            if (buffer.name == name) return &buffer;
        }
        return nullptr;
    }

    bool isBuffer(const std::string& name) const { return findBuffer(name) != nullptr; }

    // A buffer is filled by a capturing layer that lists it and is enabled in a pipe
    // that is routed to a buffer.
    bool isFilled(const std::string& buffer) const {
        for (size_t i = 0; i < facts.size(); ++i) {
            const std::vector<std::string>& images = facts[i].images;
            if (std::find(images.begin(), images.end(), buffer) == images.end()) continue;
            const int layer = static_cast<int>(i);
            if (!captures(layer)) continue;
            for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
                // Both must hold for the same pipe, but not at the same time: a layer enabled only
                // at 1000 ms in a pipe routed only from 9000 ms still counts as filling.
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
            // The layer must be enabled in this very pipe; captures takes no pipe, as the
            // parameter belongs to the object.
            if (facts[i].type == kLayerType && everEnabled(show.enableTrack(pipe, layer)) &&
                captures(layer)) {
                return;
            }
        }
        warnings.push_back("warning: pipe " + std::to_string(pipe) +
                           " is routed to a buffer, but no layer in it captures what it draws");
    }

    std::vector<int32_t> bufferEdges(int pipe) const {
        return BufferPipes::edges(show, pipe, display);
    }

    // A buffer pipe draws at the window's lower-left corner; what lies beyond the picture
    // is lost, so a capture of it holds the cropped picture.
    void checkBufferPipeFitsThePicture(int pipe) {
        // The edge has to fit both ways, so the smaller side is the limit: at 640 x 480 an edge of
        // 480 passes and 512 warns.
        const int32_t smaller = std::min(display.width, display.height);
        for (int32_t edge : bufferEdges(pipe)) {
            if (edge <= smaller) continue;
            warnings.push_back("warning: pipe " + std::to_string(pipe) +
                               " is routed to a buffer of " + std::to_string(edge) +
                               " pixels, larger than the show's smaller side (" +
                               std::to_string(smaller) + "): its pictures are cropped");
            return;
        }
    }

    // The images a layer's "show" parameter picks at any of its keys.
    std::vector<std::string> shownImages(int layer) const {
        const std::vector<std::string>& images = facts[static_cast<size_t>(layer)].images;
        std::vector<std::string> shown;
        const FloatTrack* track = trackOf(layer, kShowParameter);
        if (images.empty() || track == nullptr) return shown;
        const uint32_t count = static_cast<uint32_t>(images.size());
        for (int32_t k = 0; k < track->count(); ++k) {
            // A value no int can hold picks no image a check could name with any trust.
            const float value = track->keyAt(k).value;
            // Written as a negation so that NaN, which fails both comparisons, is skipped too;
            // casting it to int32_t would be undefined.
            if (!(value > -2147483648.0f && value < 2147483648.0f)) continue;
            // The fraction is cut off, and a negative number wraps as unsigned before the
            // remainder picks the image: with 3 images, 5.9 becomes 5 and picks image 2, while -1
            // becomes 4294967295 and picks image 0.
            const uint32_t index = static_cast<uint32_t>(static_cast<int32_t>(value));
            shown.push_back(images[index % count]);
        }
        return shown;
    }

    // A capture copies the buffer's own size from the lower-left corner: a larger buffer
    // takes in the cleared window around the pipe's picture, a smaller one a corner of it.
    void checkCapturedBuffersFitTheirPipes() {
        for (size_t i = 0; i < facts.size(); ++i) {
            const int layer = static_cast<int>(i);
            if (facts[i].type != kLayerType || !captures(layer)) continue;
            std::vector<std::string> buffers = shownImages(layer);
            // Several keys may pick the same buffer; without this step a mismatch would be
            // reported once for each of them.
            std::sort(buffers.begin(), buffers.end());
            buffers.erase(std::unique(buffers.begin(), buffers.end()), buffers.end());
            for (const std::string& name : buffers) {
                const ShowInventory::Buffer* buffer = findBuffer(name);
                if (buffer != nullptr) checkCaptureSizes(layer, *buffer);
            }
        }
    }

    void checkCaptureSizes(int layer, const ShowInventory::Buffer& buffer) {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
            if (!everEnabled(show.enableTrack(pipe, layer))) continue;
            for (int32_t edge : bufferEdges(pipe)) {
                // The first edge that differs ends this pipe's turn, so a layer enabled in two
                // pipes gives at most two warnings for the buffer. A 256-pixel buffer with edges
                // 256 and 512 is reported with 512.
                if (edge == buffer.size) continue;
                warnings.push_back("warning: buffer '" + buffer.name + "' is " +
                                   std::to_string(buffer.size) + " pixels, but layer '" +
                                   facts[static_cast<size_t>(layer)].name +
                                   "' captures it from pipe " + std::to_string(pipe) +
                                   ", which draws " + std::to_string(edge) + " pixels");
                break;
            }
        }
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
            // Use is matched by name, not by file: two pictures declared from one file under
            // different names are judged apart.
            if (std::find(asked.begin(), asked.end(), image.name) != asked.end()) continue;
            warnings.push_back("warning: picture '" + image.name + "' (" + image.file +
                               ") is declared but never used");
        }
    }

    const Demo& show;
    const DisplaySettings& display;
    std::vector<ObjectFacts> facts;
    std::vector<std::string> warnings;
};

}  // namespace

// The finder keeps references to show and display, which outlive it as it lives only for this
// call; the list is copied out before it goes.
std::vector<std::string> showWarnings(const Demo& show, const DisplaySettings& display) {
    return WarningFinder(show, display).find();
}
