/*
 * Looks through a read show for mistakes that would spoil its picture or sound without a message,
 * and returns one warning line for each find. showWarnings makes a WarningFinder, whose find runs
 * the checks in a fixed order; they add their lines through warn, so the result is in the order of
 * the checks. The camera check samples the show at chosen moments, while the checks of captures
 * and enabled objects ask whether something happens at any time in the show.
 */
#include "check/ShowWarnings.h"

#include <algorithm>
#include <cstdint>

#include "check/BufferPipes.h"
#include "check/ShowFacts.h"
#include "check/ShownImages.h"
#include "runtime/Demo.h"

namespace {

const char* const kCameraType = "camera";
const char* const kModelType = "3ds";
const char* const kCaptureParameter = "renderToBuffer";

class WarningFinder {
public:
    explicit WarningFinder(const ShowFacts& facts)
        : facts(facts), show(facts.show), objects(facts.objects) {}

    // Each check goes through all the pipes before the next one starts, so warnings are grouped by
    // mistake and not by pipe. The list is not cleared here: a second call on the same finder
    // would repeat every line.
    std::vector<std::string> find() {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) checkModelsHaveCameras(pipe);
        checkShownBuffersAreFilled();
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) checkBufferPipeIsCaptured(pipe);
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) checkBufferPipeFitsThePicture(pipe);
        checkCapturedBuffersFitTheirPipes();
        checkNamesAreUnique();
        checkObjectsAreEnabled();
        // The list holds only sub-scripts without a call, so each entry is a warning as it stands.
        for (const ShowLines::Declaration& sub : facts.lines.subScripts) {
            warn(sub.line, "sub script '" + sub.name + "' is never called");
        }
        checkPicturesAreUsed();
        checkLevelsHaveMusic();
        return warnings;
    }

private:
    // Without a soundtrack every level reads 0: the parameter sits at its low value.
    void checkLevelsHaveMusic() {
        if (!show.musicFile().empty()) return;
        if (!facts.lines.levelLines.empty()) {
            // One warning covers all the level lines, since they share one cause; it stands at the
            // first of them.
            warn(facts.lines.levelLines.front(),
                 "the show has no music line: every level it follows stays 0");
        }
        for (const DeclaredObject& object : show.inventory().objects) {
            if (!object.readsMusic) continue;
            warn(object.line, "shader '" + object.name +
                                  "' reads the music, but the show has no music line: it "
                                  "reads silence");
            // The first shader that reads the music is enough, for the same reason.
            return;
        }
    }

    void warn(int32_t line, const std::string& message) {
        warnings.push_back(warningAt(facts.file(), line, message));
    }

    bool enabledAnywhere(int object) const {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
            if (facts.everEnabled(pipe, object)) return true;
        }
        return false;
    }

    // Looks at the key values over the whole track, not at one moment: keys of 0, 1 and 0 make a
    // capturing layer, keys that are all 0 do not.
    bool captures(int object) const {
        const FloatTrack* track = facts.track(object, kCaptureParameter);
        if (track == nullptr) return false;
        for (int32_t i = 0; i < track->count(); ++i) {
            if (track->keyAt(i).value != 0.0f) return true;
        }
        return false;
    }

    // A model drawn while no camera declared before it is enabled in its pipe is seen
    // through whatever view the previous pipe or frame left.
    void checkModelsHaveCameras(int pipe) {
        for (size_t m = 0; m < objects.size(); ++m) {
            if (objects[m].type != kModelType) continue;
            const int model = static_cast<int>(m);
            // Whether the model has a camera can change only when the model or a camera before it
            // is switched, so one sample for each span between switches is enough. Switches at 0,
            // 2000 and 5000 ms give spans from 0 to 2000, from 2000 to 5000, and from 5000 on.
            std::vector<uint32_t> times = switchTimes(pipe, model);
            for (size_t i = 0; i < times.size(); ++i) {
                const uint32_t next = i + 1 < times.size() ? times[i + 1] : UINT32_MAX;
                if (!facts.isVisible(times[i], next)) continue;
                // A span that begins before the show does is sampled at the show's start: with a
                // switch at 0 and a start at 3000 ms, the sample is taken at 3000.
                const uint32_t at = std::max(times[i], show.startTime());
                if (!facts.enabledAt(pipe, model, at) || cameraBefore(pipe, model, at)) continue;
                // The cause may be the enabling of the model or the disabling of a camera, so the
                // latest switch of either kind of object gives the line. Cameras declared after
                // the model count here too.
                const int32_t line = facts.lastSwitchLine(
                    pipe, at, [&](int object) { return object == model || isCamera(object); });
                warn(line, "3ds object '" + objects[m].name + "' is drawn in pipe " +
                               std::to_string(pipe) + " at " + secondsText(at) +
                               " with no camera enabled before it");
                // Leaves only the loop over times: a model is reported once in a pipe, at the
                // first moment it lacks a camera, and the next model is still checked.
                break;
            }
        }
    }

    bool isCamera(int object) const {
        return objects[static_cast<size_t>(object)].type == kCameraType;
    }

    // Collects the switches of the model and of the cameras with a lower index; later cameras
    // cannot give the model its view, so their switches do not matter.
    std::vector<uint32_t> switchTimes(int pipe, int model) const {
        std::vector<uint32_t> times;
        for (int i = 0; i <= model; ++i) {
            if (i != model && !isCamera(i)) continue;
            const StepTrack& track = show.enableTrack(pipe, i);
            for (int32_t k = 0; k < track.count(); ++k) times.push_back(track.keyAt(k).time);
        }
        // unique drops only neighbouring repeats, so the times have to be sorted first. Objects
        // switched together would otherwise leave empty spans in checkModelsHaveCameras.
        std::sort(times.begin(), times.end());
        times.erase(std::unique(times.begin(), times.end()), times.end());
        return times;
    }

    bool cameraBefore(int pipe, int model, uint32_t timeMs) const {
        for (int i = 0; i < model; ++i) {
            if (isCamera(i) && facts.enabledAt(pipe, i, timeMs)) return true;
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

    // Gives 0 for a name without a recorded line, which makes warnAt's text go out without a
    // place.
    int32_t bufferLine(const std::string& name) const {
        for (const ShowLines::Declaration& buffer : facts.lines.buffers) {
            if (buffer.name == name) return buffer.line;
        }
        return 0;
    }

    // A buffer is filled by a capturing layer that can show it and is enabled in a pipe
    // that is routed to a buffer.
    bool isFilled(const std::string& buffer) const {
        for (size_t i = 0; i < objects.size(); ++i) {
            const int layer = static_cast<int>(i);
            if (!facts.isLayer(layer) || !captures(layer)) continue;
            const std::vector<std::string> shown = shownImages(facts, layer);
            if (std::find(shown.begin(), shown.end(), buffer) == shown.end()) continue;
            // Both conditions have to hold for the same pipe, but each is asked of the whole show:
            // the layer need not be enabled at the very time the pipe is routed to a buffer.
            for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
                if (facts.everEnabled(pipe, layer) && facts.routedToBuffer(pipe)) return true;
            }
        }
        return false;
    }

    // Only the images a layer's "show" can pick count: a spare name in its list is never
    // drawn.
    void checkShownBuffersAreFilled() {
        for (size_t i = 0; i < objects.size(); ++i) {
            const int layer = static_cast<int>(i);
            if (!facts.isLayer(layer) || !enabledAnywhere(layer)) continue;
            for (const std::string& image : shownImages(facts, layer)) {
                // A layer's list can mix pictures and buffers; a name that is no buffer needs no
                // filling. shownImages gives each name once, so a layer gets one warning for a
                // buffer.
                if (findBuffer(image) == nullptr || isFilled(image)) continue;
                warn(objects[i].line, "layer '" + objects[i].name + "' shows buffer '" + image +
                                          "', which no layer captures a buffer pipe into");
            }
        }
    }

    // A pipe routed to a buffer draws off screen; without a layer that captures it there,
    // its drawing is lost.
    void checkBufferPipeIsCaptured(int pipe) {
        if (!facts.routedToBuffer(pipe)) return;
        for (size_t i = 0; i < objects.size(); ++i) {
            const int layer = static_cast<int>(i);
            if (facts.isLayer(layer) && facts.everEnabled(pipe, layer) && captures(layer)) return;
        }
        // Edge 0 asks for the first route to a buffer of any size.
        warn(facts.routeLine(pipe, 0), "pipe " + std::to_string(pipe) +
                                           " is routed to a buffer, but no layer in it captures "
                                           "what it draws");
    }

    std::vector<int32_t> bufferEdges(int pipe) const {
        return BufferPipes::edges(show, pipe, facts.display);
    }

    // A buffer pipe draws at the window's lower-left corner; what lies beyond the picture
    // is lost, so a capture of it holds the cropped picture.
    void checkBufferPipeFitsThePicture(int pipe) {
        // Buffers are square, so the smaller side sets the limit. In a picture of 1280 x 720, an
        // edge of 720 fits and one of 1024 is reported.
        const int32_t smaller = std::min(facts.display.width, facts.display.height);
        for (int32_t edge : bufferEdges(pipe)) {
            if (edge <= smaller) continue;
            warn(facts.routeLine(pipe, edge),
                 "pipe " + std::to_string(pipe) + " is routed to a buffer of " +
                     std::to_string(edge) + " pixels, larger than the show's smaller side (" +
                     std::to_string(smaller) + "): its pictures are cropped");
            // One buffer that is too large is enough for a pipe; further edges are not reported.
            return;
        }
    }

    // A capture copies the buffer's own size from the lower-left corner: a larger buffer
    // takes in the cleared window around the pipe's picture, a smaller one a corner of it.
    void checkCapturedBuffersFitTheirPipes() {
        for (size_t i = 0; i < objects.size(); ++i) {
            const int layer = static_cast<int>(i);
            if (!facts.isLayer(layer) || !captures(layer)) continue;
            for (const std::string& name : shownImages(facts, layer)) {
                const ShowInventory::Buffer* buffer = findBuffer(name);
                if (buffer != nullptr) checkCaptureSizes(layer, *buffer);
            }
        }
    }

    void checkCaptureSizes(int layer, const ShowInventory::Buffer& buffer) {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
            if (!facts.everEnabled(pipe, layer)) continue;
            for (int32_t edge : bufferEdges(pipe)) {
                // Sizes have to match exactly: a buffer of 512 pixels is reported for a pipe that
                // draws 256 as well as for one that draws 1024.
                if (edge == buffer.size) continue;
                warn(bufferLine(buffer.name),
                     "buffer '" + buffer.name + "' is " + std::to_string(buffer.size) +
                         " pixels, but layer '" + objects[static_cast<size_t>(layer)].name +
                         "' captures it from pipe " + std::to_string(pipe) + ", which draws " +
                         std::to_string(edge) + " pixels");
                // Ends the search in this pipe only, so a buffer captured from two pipes of the
                // wrong size gets a warning for each.
                break;
            }
        }
    }

    // Events find objects by name, first match first: a second object of a name gets none.
    void checkNamesAreUnique() {
        for (const ShowFacts::Object& object : objects) {
            if (object.firstOfItsName) continue;
            int32_t firstLine = 0;
            for (const ShowFacts::Object& other : objects) {
                // Looks for the object that does receive the events: of three objects with one
                // name, the second and the third are each reported, and both warnings point to the
                // first.
                if (other.name == object.name && other.firstOfItsName) firstLine = other.line;
            }
            warn(object.line, "object '" + object.name +
                                  "' is declared again: events reach only "
                                  "the first, at line " +
                                  std::to_string(firstLine));
        }
    }

    void checkObjectsAreEnabled() {
        for (size_t i = 0; i < objects.size(); ++i) {
            // A repeated name gets no events and so could not be enabled; checkNamesAreUnique
            // reports it already, and skipping it here avoids a second warning for the same
            // mistake.
            if (!objects[i].firstOfItsName || enabledAnywhere(static_cast<int>(i))) continue;
            warn(objects[i].line, "object '" + objects[i].name + "' is never enabled");
        }
    }

    void checkPicturesAreUsed() {
        const ShowInventory& inventory = show.inventory();
        const std::vector<ShowLines::Declaration>& lines = facts.lines.images;
        for (size_t i = 0; i < inventory.images.size(); ++i) {
            const ShowInventory::Image& image = inventory.images[i];
            if (!image.loaded) continue;
            const std::vector<std::string>& asked = inventory.imagesAskedFor;
            // Use is judged by name, so pictures that share a name count as used together.
            if (std::find(asked.begin(), asked.end(), image.name) != asked.end()) continue;
            // The recorded lines match the pictures by position, which holds only when both lists
            // are equally long. Otherwise the warning goes out without a line rather than with
            // that of another picture.
            const int32_t line = lines.size() == inventory.images.size() ? lines[i].line : 0;
            warn(line,
                 "picture '" + image.name + "' (" + image.file + ") is declared but never used");
        }
    }

    const ShowFacts& facts;
    const Demo& show;
    const std::vector<ShowFacts::Object>& objects;
    std::vector<std::string> warnings;
};

}  // namespace

// A new finder for each call starts with an empty list, so no warnings carry over from an earlier
// show.
std::vector<std::string> showWarnings(const ShowFacts& facts) {
    return WarningFinder(facts).find();
}
