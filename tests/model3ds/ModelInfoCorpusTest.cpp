// model-info on the shared corpus: the extents it prints for a model and for its meshes
// match those lib3ds computes for the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "tests/model3ds/ModelInfoRun.h"

namespace fs = std::filesystem;

namespace {

// Runs the program once for each row of kModels, reads the boxes back out of its text and compares
// them with the fixed figures. The results are kept in a map by file name, and kMeshes is then
// checked against that map without a second run. A file named in kMeshes must therefore also have
// a row in kModels. Where the corpus folder is absent the test is skipped.
const fs::path kCorpus = fs::path(VESK_SOURCE_DIR "/../shared/corpus") / "3ds";

// Index 0 is x, 1 is y and 2 is z. The figures are floats, so table values and parsed text are
// rounded to the same precision before they are compared.
struct Box {
    float min[3];
    float max[3];
};

// lib3ds starts a box's maximum at the smallest positive float, so where no coordinate of
// an axis is positive it prints that value instead of the true maximum (0 or below).
constexpr float kNoPositive = 1.17549435e-38f;

// One expected box. A maximum of kNoPositive is a marker rather than a coordinate, and
// ExpectSameBox treats it separately.
struct Lib3dsBox {
    const char* file;  // below the corpus folder
    const char* mesh;  // empty: the whole model
    Box box;
};

// Printed once by lib3ds 1.3.0 (Debian's lib3ds-dev), used only as an oracle when these
// figures were taken: lib3ds_file_bounding_box_of_objects over the meshes for a whole
// model, lib3ds_mesh_bounding_box for a mesh.
const Lib3dsBox kModels[] = {
    {"assimp-bsd/CameraRollAnim.3ds",
     "",
     {{-24.7863274, -24.7863274, 0}, {45.8689461, 23.0769234, 38.7464371}}},
    {"assimp-bsd/RotatingCube.3DS",
     "",
     {{-46.0924988, -40.815239, -35.5428772}, {8.76111603, 25.88764, 39.0875435}}},
    {"assimp-bsd/TargetCameraAnim.3ds",
     "",
     {{-24.7863274, -24.7863274, 0}, {45.8689461, 23.0769234, 38.7464371}}},
    {"assimp-bsd/UVTransform_Cube.3DS",
     "",
     {{-10.0397682, -12.5740242, 0}, {9.46997452, 8.69335365, 23.7280655}}},
    {"assimp-bsd/UVTransform_Cube_ScaleUV2x_clampUV.3DS",
     "",
     {{-10.0397682, -12.5740242, 0}, {9.46997452, 8.69335365, 23.7280655}}},
    {"assimp-bsd/UVTransform_Normal.3DS",
     "",
     {{-38.4615402, -43.0199432, 0}, {38.4615402, 30.4843292, kNoPositive}}},
    {"assimp-bsd/UVTransform_OffsetUV0.5-mirrorUV.3DS",
     "",
     {{-38.4615402, -43.0199432, 0}, {38.4615402, 30.4843292, kNoPositive}}},
    {"assimp-bsd/UVTransform_OffsetUV0.5.3DS",
     "",
     {{-38.4615402, -43.0199432, 0}, {38.4615402, 30.4843292, kNoPositive}}},
    {"assimp-bsd/UVTransform_ScaleUV10-2_OffsetUV10-mirrorUV.3DS",
     "",
     {{-38.4615402, -43.0199432, 0}, {38.4615402, 30.4843292, kNoPositive}}},
    {"assimp-bsd/UVTransform_ScaleUV2x_Rotate45.3DS",
     "",
     {{-38.4615402, -43.0199432, 0}, {38.4615402, 30.4843292, kNoPositive}}},
    {"assimp-bsd/cube_with_diffuse_texture.3DS",
     "",
     {{-50.0000038, 32.6177292, -30.5401649}, {7.68435257e-06, 82.6177368, 19.4598389}}},
    {"assimp-bsd/cube_with_specular_texture.3DS",
     "",
     {{-50.0000038, 32.6177292, -30.5401649}, {7.68435257e-06, 82.6177368, 19.4598389}}},
    {"assimp-bsd/fels.3ds",
     "",
     {{-2.22191334, -3.08428526, -2.56474113}, {1.28288484, 0.121266291, 2.11685991}}},
    {"assimp-bsd/testFormatDetection",
     "",
     {{-3.11489487, -4, -1.64932859}, {3.11489487, 4, 1.64932859}}},
    {"assimp-nonbsd/Granate.3DS",
     "",
     {{-17.564249, 17.2267914, -2.25916052}, {kNoPositive, 40.1662064, 5.21150064}}},
    {"assimp-nonbsd/cart_wheel.3DS",
     "",
     {{-16.1000004, 11.0649796, 0.900003433}, {16.1000004, 14.0649786, 33.0999985}}},
    {"assimp-nonbsd/jeep1.3ds",
     "",
     {{-5.52923679, -4.34786272, -0.0260483027}, {5.52923679, 12.2980156, 7.6135397}}},
    {"assimp-nonbsd/mp5_sil.3ds",
     "",
     {{-1.39115191, -12.718689, -9.86322212}, {1.39115691, 31.4822254, 9.50053978}}},
    {"castle-demo-models/p47d.3ds",
     "",
     {{-207.499908, -148.764404, -77.5037994}, {134.286621, 161.960342, 49.1617584}}},
    {"celestia/apollo.3ds",
     "",
     {{-3432.23975, -2603.18652, -8758.93457}, {2653.31982, 3432.23975, 8758.93457}}},
    {"celestia/bacchus.3ds",
     "",
     {{-0.543549001, -0.245867997, -0.267672986}, {0.562268972, 0.258074999, 0.261895001}}},
    {"celestia/gemini.3ds",
     "",
     {{-1520.83008, -1520.83008, -2877.83154}, {1520.83008, 1520.83008, 2877.83154}}},
    {"celestia/marsglobalsurvr.3ds",
     "",
     {{-1.05418742, -6.98902321, -1.25273097}, {5.0586648, 6.98902321, 3.02001166}}},
    {"celestia/toutatis.3ds",
     "",
     {{-1.17386508, -2.51845694, -0.965790987}, {1.11128795, 2.0843401, 0.953034997}}},
    {"gl-117/cannon1.3ds",
     "",
     {{-13.0893822, 38.4696541, 0}, {86.9106216, 43.4696617, kNoPositive}}},
    {"gl-117/egg.3ds",
     "",
     {{-10.2340231, -10.1757307, -4.1392746}, {10.2360229, 10.1777315, 10.8997021}}},
    {"gl-117/gl-14.3ds",
     "",
     {{-1.83705854, -0.93807441, -0.192979753}, {0.840520978, 0.940074325, 0.366004884}}},
    {"gl-117/house1.3ds",
     "",
     {{-10.3851137, 9.31082535, -0.368018776}, {1.31256378, 21.8888016, 9.98953152}}},
    {"gl-117/rubble.3ds",
     "",
     {{-0.653795421, -0.656084836, -0.29130581}, {0.790852249, 0.696481407, 0.293305814}}},
    {"gl-117/ship1.3ds",
     "",
     {{-0.224617809, -0.187066823, -0.249235004}, {2.24619603, 0.187066823, 0.54336983}}},
    {"gl-117/truck1.3ds",
     "",
     {{-0.168222055, -0.280232161, -0.212569222}, {1.77484679, 0.282139182, 0.434755296}}},
    {"online3dviewer/cube_hierarchy.3ds", "", {{-1, -1, -1}, {1, 1, 1}}},
    {"online3dviewer/cube_two_instances.3ds", "", {{0, 0, 0}, {1, 1, 1}}},
    {"online3dviewer/cube_with_materials.3ds", "", {{0, 0, 0}, {1, 1, 1}}},
    {"online3dviewer/cube_with_texture_transformations.3ds", "", {{0, 0, 0}, {1, 1, 1}}},
};
// Names must match the printed ones exactly, so the blank that ends "GEMINIRED " is part of the
// name. The boxes of a file's meshes together span its box in kModels: for house1 the smallest x,
// -10.3851137, comes from Quader03 and the largest, 1.31256378, from Quader02.
const Lib3dsBox kMeshes[] = {
    {"gl-117/house1.3ds",
     "Quader01",
     {{-9.23313618, 10.5067673, -0.368018776}, {0.217907906, 20.4417019, 5.03732252}}},
    {"gl-117/house1.3ds",
     "Quader02",
     {{-10.3703489, 15.7247849, 4.09225893}, {1.31256378, 21.8888016, 9.98953152}}},
    {"gl-117/house1.3ds",
     "Quader03",
     {{-10.3851137, 9.31082535, 4.28776169}, {1.27203417, 15.9013472, 9.72200298}}},
    {"gl-117/house1.3ds",
     "Quader04",
     {{-9.23313618, 10.6323452, 4.97011614}, {0.217907906, 20.5672779, 9.19185448}}},
    {"assimp-nonbsd/jeep1.3ds",
     "flw",
     {{-5.52923679, 7.09057617, -0.0260483027}, {kNoPositive, 10.4318266, 3.31520176}}},
    {"assimp-nonbsd/jeep1.3ds",
     "frw",
     {{3.33215666, 7.09057617, -0.0260483027}, {5.52923679, 10.4318266, 3.31520176}}},
    {"assimp-nonbsd/jeep1.3ds",
     "lsteer",
     {{-2.09280705, 4.77314997, 4.35050583}, {kNoPositive, 7.63731909, 5.84297848}}},
    {"assimp-nonbsd/jeep1.3ds",
     "main",
     {{-4.63989353, -4.34786272, 0.730855346}, {4.63989353, 12.2980156, 7.6135397}}},
    {"assimp-nonbsd/jeep1.3ds",
     "rlw",
     {{-5.52923679, -3.49086332, -0.0260483027}, {kNoPositive, kNoPositive, 3.31520176}}},
    {"assimp-nonbsd/jeep1.3ds",
     "rrw",
     {{3.33215666, -3.49086332, -0.0260483027}, {5.52923679, kNoPositive, 3.31520176}}},
    {"assimp-nonbsd/jeep1.3ds",
     "rsteer",
     {{0.635642409, 4.77314997, 4.35050583}, {2.09280705, 7.63731909, 5.84297848}}},
    {"celestia/gemini.3ds",
     "GEMINIBLAC",
     {{-1498.90881, -1498.84277, -2762.71338}, {1498.90881, 1498.88989, kNoPositive}}},
    {"celestia/gemini.3ds",
     "GEMINICAPS",
     {{-1125.41431, -1110.29602, -636.933411}, {1125.41431, 1125.87207, 2594.83057}}},
    {"celestia/gemini.3ds",
     "GEMINIRED ",
     {{-1140.15088, -1124.95667, -679.177246}, {1140.15088, kNoPositive, kNoPositive}}},
    {"celestia/gemini.3ds",
     "GEMINISILV",
     {{-1509.63916, -1509.62622, -2812.56592}, {1509.63916, 1509.65222, 609.303467}}},
    {"celestia/gemini.3ds",
     "GEMINIWHIT",
     {{-1520.83008, -1520.83008, -2877.83154}, {1520.83008, 1520.83008, 2763.81396}}},
    {"celestia/gemini.3ds",
     "GEMINIWIND",
     {{-640.072876, -755.362061, 210.440643}, {640.072876, kNoPositive, 247.792252}}},
    {"celestia/gemini.3ds",
     "TITANWHITE",
     {{-127, -152.40007, 2763.65747}, {kNoPositive, kNoPositive, 2877.83154}}},
    {"celestia/gemini.3ds",
     "USFLAGBLUE",
     {{-878.164551, 261.628754, -234.835648}, {945.617188, 575.750916, kNoPositive}}},
    {"celestia/gemini.3ds",
     "USFLAGRED ",
     {{-976.957886, 261.628754, -333.796539}, {976.957886, 590.967957, kNoPositive}}},
};

// A mesh whose local axes are mirrored has its points mirrored back by lib3ds 1.3 as it
// loads them; the engine draws the points as stored. None of the meshes above is mirrored.

struct PrintedExtents {
    // Tells a parsed model line from none at all, since the box is zeroed at the start. It stays
    // false when the program prints that no triangle is drawn.
    bool hasModel = false;
    Box model{};
    // Keyed by the name printed between the quotes. A mesh without drawn triangles has no entry,
    // and of two meshes with one name the later box stays.
    std::map<std::string, Box> meshes;
};

// True only if all six numbers were read. On false the box may be partly filled, so callers use it
// only after true.
bool ReadBox(const std::string& line, const char* prefix, Box& box) {
    // The prefix becomes part of the scanf format, so it must hold no percent sign. Blanks in the
    // format match any run of white space, even none, so it is the words that tell a mesh line
    // from the model line, not the indent.
    const std::string format = std::string(prefix) + "min (%f, %f, %f), max (%f, %f, %f)";
    // Text after the sixth number, such as the centre and size, is ignored.
    return std::sscanf(line.c_str(), format.c_str(), &box.min[0], &box.min[1], &box.min[2],
                       &box.max[0], &box.max[1], &box.max[2]) == 6;
}

// An extents line does not name its mesh, so the name is carried over from the latest mesh line
// above it. From '  meshes.0 "Wall": vertices 4 stored' the name starts at index 12, after the
// first quote, and ends at index 16, which gives Wall.
PrintedExtents ReadExtents(const std::string& output) {
    PrintedExtents printed;
    std::istringstream in(output);
    std::string line;
    std::string mesh;
    const std::string meshLine = "  meshes.";
    // The longer ending lets a name contain a quote without being cut short there.
    const std::string nameEnd = "\": vertices ";
    while (std::getline(in, line)) {
        Box box;
        if (line.compare(0, meshLine.size(), meshLine) == 0) {
            const std::size_t begin = line.find('"') + 1;
            mesh = line.substr(begin, line.find(nameEnd) - begin);
        } else if (ReadBox(line, "    extents: ", box)) {
            // Relies on the program printing a mesh's header line before its extents.
            printed.meshes[mesh] = box;
        } else if (ReadBox(line, "model extents: ", box)) {
            printed.hasModel = true;
            printed.model = box;
        }
    }
    return printed;
}

// model-info prints 6 significant digits.
void ExpectSameBox(const Box& printed, const Box& lib3ds, float scale) {
    // Rounding to 6 significant digits shifts a number by at most 5e-6 of its size, so this allows
    // twice that for the largest coordinate. At a scale of 8758.93457 the tolerance is about
    // 0.088, while printing 8758.93 loses under 0.005.
    const float tolerance = 1e-5f * scale;
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(printed.min[k], lib3ds.min[k], tolerance) << "min, axis " << k;
        // Exact comparison works here because the table holds this very constant, never a computed
        // value.
        if (lib3ds.max[k] == kNoPositive) {
            // The true maximum is not known from the table, so only its upper bound is tested.
            EXPECT_LE(printed.max[k], tolerance) << "max, axis " << k;
        } else {
            EXPECT_NEAR(printed.max[k], lib3ds.max[k], tolerance) << "max, axis " << k;
        }
    }
}

// The largest distance of a coordinate from 0, not the size of the box, because print rounding
// grows with the coordinates themselves. For house1 it is 21.8888016.
float ScaleOf(const Box& box) {
    float scale = 0.0f;
    for (int k = 0; k < 3; ++k) {
        scale = std::max({scale, std::fabs(box.min[k]), std::fabs(box.max[k])});
    }
    return scale;
}

}  // namespace

TEST(ModelInfoCorpus, ExtentsMatchLib3ds) {
    // GTEST_SKIP returns from the test, so nothing below runs without the folder.
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no 3DS corpus at " << kCorpus;
    std::map<std::string, PrintedExtents> printed;
    for (const Lib3dsBox& model : kModels) {
        SCOPED_TRACE(model.file);
        const ProcessResult run = RunModelInfo((kCorpus / model.file).string());
        ASSERT_EQ(run.status, 0) << run.err;
        printed[model.file] = ReadExtents(run.out);
        // Without this stop, unreadable output would be compared as a box of zeros and hide the
        // real cause.
        ASSERT_TRUE(printed[model.file].hasModel) << run.out;
        ExpectSameBox(printed[model.file].model, model.box, ScaleOf(model.box));
    }
    for (const Lib3dsBox& mesh : kMeshes) {
        SCOPED_TRACE(std::string(mesh.file) + ", mesh \"" + mesh.mesh + "\"");
        // For a file that was never run, the brackets would insert an empty entry, and the lookup
        // below would then fail.
        const PrintedExtents& model = printed[mesh.file];
        const auto found = model.meshes.find(mesh.mesh);
        ASSERT_NE(found, model.meshes.end());
        // The scale is that of the whole model, so all meshes of a file share one tolerance. For
        // GEMINIWIND it comes from 2877.83, not from the mesh's own 755.36.
        ExpectSameBox(found->second, mesh.box, ScaleOf(model.model));
    }
}
