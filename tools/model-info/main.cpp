// model-info [--size WxH] FILE.3ds: prints the summary of a 3DS model, so that script
// writers can find the mesh and material numbers, the image names and the camera their
// scripts use.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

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
    "  declare; lights and cameras;\n"
    "  which way is up, when the model stands on a plane through its origin, and the\n"
    "  script lines that set the pivot (\"pivot.x\" ..., \"meshes.N.pivot.x\" ...) of an\n"
    "  object named after the file to the centre of the model and of each mesh.\n"
    "Exit status 0, or 1 when the file cannot be loaded.\n";

const int kExitLoadFailed = 1;
const int kExitUsage = 2;

struct Arguments {
    const char* file = nullptr;
    int32_t width = 800;  // the show's size, whose aspect the camera frames for
    int32_t height = 600;
};

// An option is no file name: "--bogus" is refused rather than looked for as a file, and
// a file whose name begins with "-" is given as "./-x".
bool readFileName(const char* name, Arguments& arguments) {
    if (name[0] == '\0') {
        std::fputs("model-info: the file name is empty\n", stderr);
        return false;
    }
    if (name[0] == '-') {
        std::fprintf(stderr,
                     "model-info: unknown option '%s' (see model-info --help; a file whose name "
                     "begins with - is given as ./%s)\n",
                     name, name);
        return false;
    }
    arguments.file = name;
    return true;
}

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
    return readFileName(argv[next], arguments);
}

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
    ModelSummary summary(stdout, aspect);
    summary.Print(model);
    summary.PrintPivots(model, objectNameOf(arguments.file));
    return 0;
}
