#include "check/ModelOutOfView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "check/ClipMatrix.h"
#include "check/OutOfView.h"
#include "check/ShowFacts.h"
#include "model3ds/Importer3DS.h"
#include "runtime/Demo.h"

namespace {

const char* const kModelType = "3ds";
const char* const kCameraType = "camera";
// Samples between two changes of the tracks that place a model: as for layers, a ramp
// passes through the view unseen only when it is faster than a sixteenth of its length.
const int kSamplesBetweenChanges = 16;
// In the model's parameter order: three turns, three moves, the scale and its three axes.
const char* const kTransformNames[] = {"rotate.x", "rotate.y", "rotate.z", "pos.x",   "pos.y",
                                       "pos.z",    "scale",    "scale.x",  "scale.y", "scale.z"};
const int kTransformCount = 10;
const char* const kPivotNames[] = {"pivot.x", "pivot.y", "pivot.z"};
const char* const kCameraNames[] = {"pos.x",    "pos.y",     "pos.z",   "lookat.x", "lookat.y",
                                    "lookat.z", "up.x",      "up.y",    "up.z",     "fovy",
                                    "aspect",   "clip.near", "clip.far"};

// The extents of one mesh that draws triangles, in the file's coordinates.
struct MeshBox {
    int mesh = 0;
    double low[3] = {0, 0, 0};
    double high[3] = {0, 0, 0};
};

std::vector<MeshBox> meshBoxes(const std::string& file) {
    std::vector<MeshBox> boxes;
    Importer3DS model;
    if (!model.LoadFile(file)) return boxes;
    for (int i = 0; i < model.MeshCount(); ++i) {
        const ModelMesh& mesh = model.MeshAt(i);
        if (mesh.TriangleCount() <= 0 || mesh.VertexCount() <= 0) continue;
        MeshBox box;
        box.mesh = i;
        for (int v = 0; v < mesh.VertexCount(); ++v) {
            const Vector4& p = mesh.VertexAt(v);
            const double xyz[3] = {p.x, p.y, p.z};
            for (int k = 0; k < 3; ++k) {
                box.low[k] = v == 0 ? xyz[k] : std::min(box.low[k], xyz[k]);
                box.high[k] = v == 0 ? xyz[k] : std::max(box.high[k], xyz[k]);
            }
        }
        boxes.push_back(box);
    }
    return boxes;
}

// Whether every corner of the box lies beyond one and the same plane of the view frustum,
// which puts the whole box, and all drawn between its corners, outside. A box across a
// corner of the frustum may pass this and still be outside: then it counts as seen.
bool boxOutside(const ClipMatrix& toClip, const MeshBox& box) {
    int beyond[6] = {0, 0, 0, 0, 0, 0};
    for (int corner = 0; corner < 8; ++corner) {
        double clip[4];
        toClip.apply(corner & 1 ? box.high[0] : box.low[0], corner & 2 ? box.high[1] : box.low[1],
                     corner & 4 ? box.high[2] : box.low[2], clip);
        if (!std::isfinite(clip[0] + clip[1] + clip[2] + clip[3])) return false;
        for (int axis = 0; axis < 3; ++axis) {
            if (clip[axis] < -clip[3]) ++beyond[axis * 2];
            if (clip[axis] > clip[3]) ++beyond[axis * 2 + 1];
        }
    }
    return std::find(beyond, beyond + 6, 8) != beyond + 6;
}

class ModelPlace {
public:
    ModelPlace(const ShowFacts& facts, int model, std::vector<MeshBox> boxes)
        : facts(facts), model(model), boxes(std::move(boxes)) {}

    bool enabledAt(uint32_t timeMs) const {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
            if (facts.enabledAt(pipe, model, timeMs)) return true;
        }
        return false;
    }

    // False only where every pipe that draws the model at that time sees none of it. A
    // pipe without a camera before the model takes the projection of whichever camera drew
    // last, which a check cannot tell: the model counts as seen there.
    bool inView(uint32_t timeMs) const {
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
            if (!facts.enabledAt(pipe, model, timeMs)) continue;
            const int camera = cameraBefore(pipe, timeMs);
            ClipMatrix view;
            if (camera < 0 || !cameraView(camera, timeMs, view)) return true;
            for (const MeshBox& box : boxes) {
                ClipMatrix place;
                if (!meshPlace(box.mesh, timeMs, place)) return true;
                if (!boxOutside(view.times(place), box)) return true;
            }
        }
        return false;
    }

    // The line that keyed the first of the model's place parameters, then of its camera's,
    // that is not at its start value then; the model's own line when none is keyed.
    int32_t placeLine(uint32_t timeMs) const {
        for (const char* name : kTransformNames) {
            if (const int32_t line = facts.lineOfValue(model, name, timeMs)) return line;
        }
        for (const char* name : kPivotNames) {
            if (const int32_t line = facts.lineOfValue(model, name, timeMs)) return line;
        }
        for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
            const int camera = cameraBefore(pipe, timeMs);
            if (camera < 0 || !facts.enabledAt(pipe, model, timeMs)) continue;
            for (const char* name : kCameraNames) {
                if (const int32_t line = facts.lineOfValue(camera, name, timeMs)) return line;
            }
        }
        return facts.objects[static_cast<size_t>(model)].line;
    }

    // The times at which the model, its meshes or a camera before it change or switch.
    std::vector<uint32_t> sampleTimes() const {
        std::vector<const FloatTrack*> values;
        std::vector<const StepTrack*> steps;
        for (int object = 0; object <= model; ++object) {
            if (object != model && !isCamera(object)) continue;
            const ParameterList list = facts.show.parametersOf(object);
            for (int32_t j = 0; j < list.count; ++j) {
                values.push_back(facts.track(object, list.names[j]));
            }
            for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
                steps.push_back(&facts.show.enableTrack(pipe, object));
            }
        }
        return facts.sampleTimes(facts.changeTimes(values, steps), kSamplesBetweenChanges);
    }

private:
    bool isCamera(int object) const {
        return facts.objects[static_cast<size_t>(object)].type == kCameraType;
    }

    // Each camera replaces both matrices, so the last one enabled before the model wins.
    int cameraBefore(int pipe, uint32_t timeMs) const {
        int camera = -1;
        for (int object = 0; object < model; ++object) {
            if (isCamera(object) && facts.enabledAt(pipe, object, timeMs)) camera = object;
        }
        return camera;
    }

    // Not a number for a parameter the object lacks, so that no place is built on it.
    double value(int object, const std::string& name, uint32_t timeMs) const {
        if (facts.track(object, name.c_str()) == nullptr) {
            return std::numeric_limits<double>::quiet_NaN();
        }
        return facts.valueAt(object, name.c_str(), timeMs);
    }

    bool cameraView(int camera, uint32_t timeMs, ClipMatrix& out) const {
        double v[13];
        for (int k = 0; k < 13; ++k) v[k] = value(camera, kCameraNames[k], timeMs);
        ClipMatrix projection;
        ClipMatrix view;
        if (!ClipMatrix::perspective(v[9], v[10], v[11], v[12], projection) ||
            !ClipMatrix::lookAt(v, v + 3, v + 6, view)) {
            return false;
        }
        out = projection.times(view);
        return true;
    }

    // The model's values and the mesh's add up for turns, moves and pivots and multiply
    // for scales, and go together in the order the model draws them.
    bool meshPlace(int mesh, uint32_t timeMs, ClipMatrix& out) const {
        const std::string prefix = "meshes." + std::to_string(mesh) + ".";
        double t[kTransformCount];
        for (int k = 0; k < kTransformCount; ++k) {
            const double own = value(model, kTransformNames[k], timeMs);
            const double its = value(model, prefix + kTransformNames[k], timeMs);
            t[k] = k < 6 ? own + its : own * its;
        }
        double pivot[3];
        for (int k = 0; k < 3; ++k) {
            pivot[k] = value(model, kPivotNames[k], timeMs) +
                       value(model, prefix + kPivotNames[k], timeMs);
        }
        out = ClipMatrix::translation(pivot[0], pivot[1], pivot[2])
                  .times(ClipMatrix::scaling(t[6] * t[7], t[6] * t[8], t[6] * t[9]))
                  .times(ClipMatrix::translation(t[3], t[4], t[5]))
                  .times(ClipMatrix::rotation(t[0], 0))
                  .times(ClipMatrix::rotation(t[1], 1))
                  .times(ClipMatrix::rotation(t[2], 2))
                  .times(ClipMatrix::translation(-pivot[0], -pivot[1], -pivot[2]));
        for (const auto& row : out.m) {
            for (double cell : row) {
                if (!std::isfinite(cell)) return false;
            }
        }
        return true;
    }

    const ShowFacts& facts;
    int model;
    std::vector<MeshBox> boxes;
};

std::string modelFile(const ShowFacts& facts, int model) {
    for (const DeclaredObject& object : facts.show.inventory().objects) {
        if (object.objectIndex == model && !object.arguments.empty()) return object.arguments[0];
    }
    return std::string();
}

}  // namespace

std::vector<std::string> modelOutOfViewWarnings(const ShowFacts& facts) {
    std::vector<std::string> warnings;
    for (size_t i = 0; i < facts.objects.size(); ++i) {
        const int model = static_cast<int>(i);
        if (facts.objects[i].type != kModelType || !facts.objects[i].firstOfItsName) continue;
        std::vector<MeshBox> boxes = meshBoxes(modelFile(facts, model));
        if (boxes.empty()) continue;
        const ModelPlace place(facts, model, std::move(boxes));
        uint32_t firstEnabled = 0;
        if (!outOfViewWheneverEnabled(
                place.sampleTimes(), [&](uint32_t t) { return place.enabledAt(t); },
                [&](uint32_t t) { return place.inView(t); }, firstEnabled)) {
            continue;
        }
        warnings.push_back(warningAt(
            facts.file(), place.placeLine(firstEnabled),
            "3ds object '" + facts.objects[i].name +
                "' lies wholly outside the view whenever it is enabled, so it draws nothing: "
                "its pos, rotate and scale and its camera's pos and lookat keep it beyond the "
                "view's edges, behind the camera or past its clip planes"));
    }
    return warnings;
}
