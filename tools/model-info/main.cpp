// model-info FILE.3ds: prints the summary of a 3DS model, so that script writers can find
// the mesh and material numbers, the image names and the camera their scripts use.
#include <cstdio>
#include <cstring>
#include <string>

#include "model3ds/Importer3DS.h"
#include "tools/model-info/ModelSummary.h"

namespace {

const char* const kUsage =
    "Usage: model-info FILE.3ds\n"
    "Prints what a 3DS model holds, as a show script names it:\n"
    "  each mesh (\"meshes.N\") with its vertices as stored and after smoothing splits, its\n"
    "  faces, its material and its extents (min and max corners, centre and size, in the\n"
    "  model's own units, before any script transform);\n"
    "  the extents of the whole model and a camera (pos, lookat, and clip planes when the\n"
    "  defaults do not fit) that frames it at the engine's 60-degree view;\n"
    "  each material (\"materials.N\") with the texture file names the Resources block must\n"
    "  declare; lights and cameras;\n"
    "  which way is up, when the model stands on a plane through its origin, and the\n"
    "  script lines that set the pivot (\"pivot.x\" ..., \"meshes.N.pivot.x\" ...) of an\n"
    "  object named after the file to the centre of the model and of each mesh.\n"
    "Exit status 0, or 1 when the file cannot be loaded.\n";

// Shows the loader's own reason for a refusal, which the engine keeps quiet.
class StderrSink : public LoaderErrorSink {
public:
    void Report(const char* text) override { std::fprintf(stderr, "%s\n", text); }
};

// data/ship.3ds -> ship: the name a script most likely gives the model's object.
std::string objectNameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t point = name.find('.');
    if (point != std::string::npos && point > 0) name.resize(point);
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    StderrSink sink;
    Importer3DS model;
    model.SetErrorSink(&sink);
    if (!model.LoadFile(argv[1])) {
        std::fprintf(stderr, "%s could not be opened\n", argv[1]);
        return 1;
    }
    std::printf("file: %s\n", argv[1]);
    ModelSummary(stdout).Print(model);
    ModelSummary(stdout).PrintPivots(model, objectNameOf(argv[1]));
    return 0;
}
