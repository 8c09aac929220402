// The camera that model-info suggests, used as a show writer would: every model it is
// given for is drawn whole, inside the view, as large as the framing promises.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "model3ds/Importer3DS.h"
#include "tests/objects/MeshObjectScene.h"
#include "tools/model-info/BoundingBox.h"
#include "tools/model-info/CameraFraming.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(VESK_SOURCE_DIR "/../shared/corpus") / "3ds";

class MeshObjectFramingTest : public MeshObjectScene {
protected:
    // Draws the 3DS object at index model through the camera framing box.
    LitRect drawFramed(int model, const BoundingBox& box) {
        const CameraFraming framing = CameraFraming::Around(box);
        const int eye = camera({{"pos.x", framing.position.x},
                                {"pos.y", framing.position.y},
                                {"pos.z", framing.position.z},
                                {"lookat.x", framing.lookat.x},
                                {"lookat.y", framing.lookat.y},
                                {"lookat.z", framing.lookat.z},
                                {"clip.near", static_cast<float>(framing.clipNear)},
                                {"clip.far", static_cast<float>(framing.clipFar)}});
        pipe({eye, model});
        return litRect();
    }
};

// A box-shaped model seen straight on shows its front face as its outline, and that face
// fills the view's height or width (whichever binds) less a tenth: 600 / 1.1 = 545 rows
// or 800 / 1.1 = 727 columns, centred.
TEST_F(MeshObjectFramingTest, ABoxFillsTheViewLessATenth) {
    struct Case {
        const char* what;
        std::array<float, 3> scale;
        std::array<float, 3> offset;
        bool widthBinds;
    };
    const Case cases[] = {
        {"cube", {1, 1, 1}, {0, 0, 0}, false},
        {"off the origin", {1, 1, 1}, {100, -50, 30}, false},
        {"wide", {40, 1, 1}, {0, 0, 0}, true},
        {"tall", {1, 40, 1}, {0, 0, 0}, false},
        {"deep", {1, 1, 40}, {0, 0, 0}, false},
        {"tiny, closer than the default near plane", {0.01f, 0.01f, 0.01f}, {0, 0, 0}, false},
        {"huge, beyond the default far plane", {20000, 20000, 20000}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestModel model;
        model.meshes.push_back(cubeMesh("box", 0.5f, ""));
        for (auto& v : model.meshes[0].vertices) {
            for (int k = 0; k < 3; ++k) v[k] = v[k] * c.scale[k] + c.offset[k];
        }
        const std::vector<uint8_t> bytes = encode3ds(model);
        Importer3DS loaded;
        ASSERT_TRUE(loaded.LoadMemory(bytes.data(), bytes.size()));
        const LitRect rect = drawFramed(mesh(model), BoundingBox::OfModel(loaded));
        ASSERT_GT(rect.count, 0);
        const int width = rect.right - rect.left + 1;
        const int height = rect.top - rect.bottom + 1;
        if (c.widthBinds) {
            EXPECT_NEAR(width, 800 / 1.1, 3);
        } else {
            EXPECT_NEAR(height, 600 / 1.1, 3);
        }
        EXPECT_NEAR((rect.left + rect.right) / 2.0, 399.5, 2);
        EXPECT_NEAR((rect.bottom + rect.top) / 2.0, 299.5, 2);
    }
}

// Real models are no boxes: whatever their shape, all of one is drawn inside the view.
TEST_F(MeshObjectFramingTest, EveryCorpusModelIsDrawnInsideTheView) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no 3DS corpus at " << kCorpus;
    int drawn = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
        const std::string path = entry.path().string();
        Importer3DS loaded;
        if (!entry.is_regular_file() || !loaded.LoadFile(path)) continue;
        const BoundingBox box = BoundingBox::OfModel(loaded);
        if (box.empty) continue;
        SCOPED_TRACE(path);
        testing::internal::CaptureStderr();  // texture maps no Resources block declares
        const int model = object("3ds", path.c_str(), {});
        testing::internal::GetCapturedStderr();
        const LitRect rect = drawFramed(model, box);
        EXPECT_GT(rect.count, 100);
        EXPECT_GT(rect.left, 1);
        EXPECT_LT(rect.right, GlWindow::kWidth - 2);
        EXPECT_GT(rect.bottom, 1);
        EXPECT_LT(rect.top, GlWindow::kHeight - 2);
        ++drawn;
    }
    EXPECT_GT(drawn, 30);
}

}  // namespace
