// The bundled show in data/: its generator reproduces it exactly, and it plays through
// without a single diagnostic.
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/support/GlWindow.h"

namespace {

namespace fs = std::filesystem;

const std::string kShowFolder = VESK_SOURCE_DIR;

// Mean brightness (0..255) of an RGB PNG; -1 when it cannot be read.
double meanBrightness(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return -1.0;
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr) == 0) return -1.0;
    double sum = 0.0;
    for (uint8_t v : grey) sum += v;
    return grey.empty() ? -1.0 : sum / static_cast<double>(grey.size());
}

TEST(BundledShowTest, GeneratorWritesTheCommittedAssetsByteForByte) {
    TempDir out;
    const ProcessResult run = runProgram(VESK_SHOWGEN, {out.path()}, out.path(), {}, 300);
    ASSERT_EQ(run.status, 0) << run.err;

    int compared = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(out.path())) {
        const fs::path committed = fs::path(kShowFolder) / "data" / entry.path().filename();
        ASSERT_TRUE(fs::exists(committed)) << committed << " is generated but not committed";
        EXPECT_TRUE(fileBytes(entry.path().string()) == fileBytes(committed.string()))
            << committed << " differs from what the generator writes now";
        ++compared;
    }
    // Pictures, both models and the soundtrack at the least.
    EXPECT_GE(compared, 4);
}

// Frames across the whole show, rendered by the same runtime the engine uses: each one
// must come without a diagnostic and show something.
TEST(BundledShowTest, PlaysThroughWithoutADiagnostic) {
    TempDir out;
    for (int timeMs : {0, 9000, 21000, 33000, 45000, 57000, 69000}) {
        const std::string frame = out.file("frame-" + std::to_string(timeMs) + ".png");
        // --quick: each frame alone; the frames before it would only add time here.
        const ProcessResult run =
            runProgram(VESK_RENDER, {"--at", std::to_string(timeMs), "--quick", "--out", frame},
                       kShowFolder, {});
        ASSERT_EQ(run.status, 0) << "at " << timeMs << " ms:\n" << run.err;
        EXPECT_TRUE(engineLines(run.err).empty()) << "at " << timeMs << " ms:\n" << run.err;
        EXPECT_GT(meanBrightness(frame), 8.0) << "frame at " << timeMs << " ms is black";
    }
}

}  // namespace
