// model-info [--size WxH] FILE.3ds: prints the summary of a 3DS model, so that script
// writers can find the mesh and material numbers, the image names and the camera their
// scripts use.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "model3ds/Importer3DS.h"
#include "script/SizeText.h"
#include "tools/model-info/ModelSummary.h"

namespace {

const char* const kUsage =
    "Usage: model-info [--size WxH] FILE.3ds\n"
    "Prints what a 3DS model holds, as a show script names it:\n"
    "  each mesh (\"meshes.N\") with its vertices as stored and after smoothing splits, its\n"
    "  faces, its material and its extents (min and max corners, centre and size, in the\n"
    "  model's own units, before any script transform);\n"
    "  the extents of the whole model and a camera (pos, lookat, and clip planes when the\n"
    "  defaults do not fit) that frames it at the engine's 60-degree view, in a show of\n"
    "  the size --size gives (800x600 when it gives none; 1280x720 for a 16:9 show);\n"
    "  each material (\"materials.N\") with the texture file names the Resources block must\n"
    "  declare; lights and cameras.\n"
    "Exit status 0, or 1 when the file cannot be loaded.\n";

const int kExitLoadFailed = 1;
const int kExitUsage = 2;

struct Arguments {
    const char* file = nullptr;
    int32_t width = 800;  // the show's size, whose aspect the camera frames for
    int32_t height = 600;
};

// False after the usage or the size's refusal on stderr.
bool readArguments(int argc, char** argv, Arguments& arguments) {
    int next = 1;
    if (argc == 4 && std::strcmp(argv[1], "--size") == 0) {
        if (!SizeText::read(argv[2], arguments.width, arguments.height)) {
            std::fprintf(stderr, "model-info: --size '%s': %s\n", argv[2], SizeText::kRule);
            return false;
        }
        next = 3;
    }
    if (argc != next + 1) {
        std::fputs(kUsage, stderr);
        return false;
    }
    arguments.file = argv[next];
    return true;
}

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
    Arguments arguments;
    if (!readArguments(argc, argv, arguments)) return kExitUsage;
    StderrSink sink;
    Importer3DS model;
    model.SetErrorSink(&sink);
    if (!model.LoadFile(arguments.file)) {
        std::fprintf(stderr, "%s could not be opened\n", arguments.file);
        return kExitLoadFailed;
    }
    std::printf("file: %s\n", arguments.file);
    const double aspect = static_cast<double>(arguments.width) / arguments.height;
    ModelSummary(stdout, aspect).Print(model);
    return 0;
}
