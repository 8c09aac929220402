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
#include "tools/model-info/BoundingBox.h"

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
        const BoundingBox bounds = BoundingBox::OfModel(reference);
        if (!created || bounds.empty) continue;
        const int model = factory.count() - 1;
        const ParameterList list = factory.parameters(name.c_str());
        for (int i = 0; i < list.count; ++i) factory.setParameter(model, i, list.values[i]);
        const Vector3 centre = bounds.Centre();
        const Vector3 size = bounds.Size();
        const float radius =
            std::max({size.x / 2, size.y / 2, size.z / 2, 1e-3f}) * std::sqrt(3.0f);
        // From above, right and in front, so that no flat model is seen edge-on.
        const float away = 2.5f * radius;
        const int eye = camera({{"pos.x", centre.x + 0.55f * away},
                                {"pos.y", centre.y + 0.45f * away},
                                {"pos.z", centre.z + 0.70f * away},
                                {"lookat.x", centre.x},
                                {"lookat.y", centre.y},
                                {"lookat.z", centre.z},
                                {"clip.near", 0.05f * radius},
                                {"clip.far", 10.0f * radius}});
        pipe({eye, model});
        EXPECT_GT(litRect().count, 100);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        ++drawn;
    }
    RecordProperty("drawn", drawn);
    RecordProperty("files", static_cast<int>(models.size()));
}

}  // namespace
