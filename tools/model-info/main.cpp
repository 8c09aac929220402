// model-info FILE.3ds: prints the summary of a 3DS model, so that script writers can find
// the mesh and material numbers, the image names and the camera their scripts use.
#include <cstdio>
#include <cstring>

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
    "  declare; lights and cameras.\n"
    "Exit status 0, or 1 when the file cannot be loaded.\n";

// Shows the loader's own reason for a refusal, which the engine keeps quiet.
class StderrSink : public LoaderErrorSink {
public:
    void Report(const char* text) override { std::fprintf(stderr, "%s\n", text); }
};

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
    return 0;
}
