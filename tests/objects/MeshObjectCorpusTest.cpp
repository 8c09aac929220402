#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model3ds/Importer3DS.h"
#include "tests/objects/MeshObjectScene.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(VESK_SOURCE_DIR "/../shared/corpus") / "3ds";

// Files named .3ds in any letter case, and files without that name that begin like one.
bool looksLike3ds(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".3ds") return true;
    if (!extension.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    char magic[2] = {0, 0};
    return in.read(magic, 2) && magic[0] == 0x4D && magic[1] == 0x4D;
}

std::vector<fs::path> corpusModels() {
    std::vector<fs::path> models;
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
        if (entry.is_regular_file() && looksLike3ds(entry.path())) models.push_back(entry.path());
    }
    std::sort(models.begin(), models.end());
    return models;
}

// The box around every vertex that a triangle uses.
struct Bounds {
    float low[3] = {1e30f, 1e30f, 1e30f};
    float high[3] = {-1e30f, -1e30f, -1e30f};
    bool empty = true;

    void add(const Vector4& v) {
        const float p[3] = {v.x, v.y, v.z};
        for (int k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
        empty = false;
    }
};

Bounds drawnBounds(const Importer3DS& model) {
    Bounds bounds;
    for (int i = 0; i < model.MeshCount(); ++i) {
        const ModelMesh& mesh = model.MeshAt(i);
        for (int t = 0; t < mesh.TriangleCount(); ++t) {
            const ModelTriangle& tri = mesh.TriangleAt(t);
            for (int corner : {tri.a, tri.b, tri.c}) {
                if (corner < mesh.VertexCount()) bounds.add(mesh.VertexAt(corner));
            }
        }
    }
    return bounds;
}

int litPixels() {
    std::vector<unsigned char> rgb(GlWindow::kWidth * GlWindow::kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, GlWindow::kWidth, GlWindow::kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    int count = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) count += rgb[i] || rgb[i + 1] || rgb[i + 2];
    return count;
}

class MeshObjectCorpusTest : public MeshObjectScene {};

// Every model that loads is drawn, framed by a camera in front of its centre, with
// all its parameters at their defaults; one that does not load is refused.
TEST_F(MeshObjectCorpusTest, DrawsEveryCorpusModel) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no 3DS corpus at " << kCorpus;
    const std::vector<fs::path> models = corpusModels();
    ASSERT_FALSE(models.empty());
    int drawn = 0;
    for (const fs::path& path : models) {
        SCOPED_TRACE(path.string());
        Importer3DS reference;
        const bool loads = reference.LoadFile(path.string());
        const char* argv[1] = {nullptr};
        const std::string file = path.string();
        argv[0] = file.c_str();
        const std::string name = "model" + std::to_string(factory.count());
        testing::internal::CaptureStderr();  // one line per material without a declared image
        const bool created = factory.create(name.c_str(), "3ds", 1, argv);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(created, loads);
        const Bounds bounds = drawnBounds(reference);
        if (!created || bounds.empty) continue;
        const int model = factory.count() - 1;
        const ParameterList list = factory.parameters(name.c_str());
        for (int i = 0; i < list.count; ++i) factory.setParameter(model, i, list.values[i]);
        float centre[3];
        float radius = 0.0f;
        for (int k = 0; k < 3; ++k) {
            centre[k] = (bounds.low[k] + bounds.high[k]) / 2;
            radius = std::max(radius, (bounds.high[k] - bounds.low[k]) / 2);
        }
        radius = std::max(radius, 1e-3f) * std::sqrt(3.0f);
        // From above, right and in front, so that no flat model is seen edge-on.
        const float away = 2.5f * radius;
        const int eye = camera({{"pos.x", centre[0] + 0.55f * away},
                                {"pos.y", centre[1] + 0.45f * away},
                                {"pos.z", centre[2] + 0.70f * away},
                                {"lookat.x", centre[0]},
                                {"lookat.y", centre[1]},
                                {"lookat.z", centre[2]},
                                {"clip.near", 0.05f * radius},
                                {"clip.far", 10.0f * radius}});
        pipe({eye, model});
        EXPECT_GT(litPixels(), 100);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ++drawn;
    }
    RecordProperty("drawn", drawn);
    RecordProperty("files", static_cast<int>(models.size()));
}

}  // namespace
