// Inputs the fuzzer found or started from: each must load or be refused without touching
// memory outside the data (the sanitizer build checks that) and only draw inside arrays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "model3ds/Importer3DS.h"

namespace fs = std::filesystem;

TEST(FuzzRegression, SeedsAndFoundInputsLoadSafely) {
    const fs::path root = fs::path(VESK_SOURCE_DIR) / "fuzz" / "model3ds";
    int files = 0;
    for (const char* folder : {"seeds", "regressions"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
            SCOPED_TRACE(entry.path().string());
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                                   std::istreambuf_iterator<char>());
            Importer3DS model;
            model.LoadMemory(bytes.data(), bytes.size());
            for (int i = 0; i < model.MeshCount(); ++i) {
                const ModelMesh& mesh = model.MeshAt(i);
                for (int t = 0; t < mesh.TriangleCount(); ++t) {
                    const ModelTriangle& tri = mesh.TriangleAt(t);
                    ASSERT_LT(std::max({tri.a, tri.b, tri.c}), mesh.VertexCount());
                }
            }
            ++files;
        }
    }
    EXPECT_GE(files, 3);
}
