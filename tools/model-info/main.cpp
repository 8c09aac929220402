// model-info FILE.3ds: prints the summary of a 3DS model, so that script writers can find
// the mesh and material numbers, the image names and the camera their scripts use.
#include <cstdio>

#include "model3ds/Importer3DS.h"
#include "tools/model-info/ModelSummary.h"

namespace {
// Shows the loader's own reason for a refusal, which the engine keeps quiet.
class StderrSink : public LoaderErrorSink {
public:
    void Report(const char* text) override { std::fprintf(stderr, "%s\n", text); }
};
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: model-info FILE.3ds\n");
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
