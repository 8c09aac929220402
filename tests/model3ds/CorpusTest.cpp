// Loads every public 3DS file of the shared corpus and cross-checks what was read with the
// summaries lib3ds and assimp printed for the same file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "model3ds/Importer3DS.h"

namespace fs = std::filesystem;

namespace {

// VESK_SOURCE_DIR has to be a string literal, since it is joined to the text after it before the
// path is built. The corpus sits beside the source tree, not in it.
const fs::path kCorpus = fs::path(VESK_SOURCE_DIR "/../shared/corpus") / "3ds";

struct MeshSummary {
    std::string name;
    int vertices = 0;
    int faces = 0;
    std::string firstMaterial;
};

struct MaterialSummary {
    std::string name;
    std::string texture1;
};

// What lib3ds printed: counts, meshes as stored and materials with their first map.
struct Lib3dsSummary {
    bool loaded = false;
    // Each count stays at -1 until its line is read, so a missing line can't pass for a count of
    // 0.
    int meshCount = -1;
    int materialCount = -1;
    int cameraCount = -1;
    int lightCount = -1;
    std::vector<MeshSummary> meshes;
    std::vector<MaterialSummary> materials;
};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The text between the quote that opens at text[from] and its closing quote followed by
// closing (the last quote of the line when closing is empty); advances from past it. Names may hold
// blanks and quotes of their own.
std::string Quoted(const std::string& text, std::size_t& from, const std::string& closing) {
    // With closing ": vertices=", the line `mesh "a"b": vertices=8` gives a"b, because the inner
    // quote isn't followed by closing. Both quotes and closing must be in the text, or npos goes
    // into the arithmetic below.
    const std::size_t begin = text.find('"', from) + 1;
    const std::size_t end = closing.empty() ? text.rfind('"') : text.find("\"" + closing, begin);
    from = end + 1 + closing.size();
    return text.substr(begin, end - begin);
}

// Reads the number after the first place key occurs, and gives -1 when key is absent. atoi stops
// at the first character that is no digit, so the rest of the line does no harm.
int NumberAfter(const std::string& text, const std::string& key) {
    const std::size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

Lib3dsSummary ReadLib3dsSummary(const fs::path& path) {
    Lib3dsSummary summary;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t at = 0;
        if (line == "exit status: 0") summary.loaded = true;
        if (StartsWith(line, "mesh \"")) {
            MeshSummary mesh;
            mesh.name = Quoted(line, at, ": vertices=");
            mesh.vertices = NumberAfter(line, " vertices=");
            mesh.faces = NumberAfter(line, " faces=");
            // Moves past the counts, so that the next quote found is the one that opens the
            // material's name.
            at = line.find(" first_material=");
            mesh.firstMaterial = Quoted(line, at, "");
            summary.meshes.push_back(mesh);
        } else if (StartsWith(line, "material \"")) {
            MaterialSummary material;
            material.name = Quoted(line, at, ": texture1=");
            // The call before left at just behind ": texture1=", so this one starts at the
            // texture's quote; the two calls can't change places.
            material.texture1 = Quoted(line, at, "");
            summary.materials.push_back(material);
        } else if (StartsWith(line, "meshes: ")) {
            summary.meshCount = NumberAfter(line, ": ");
        } else if (StartsWith(line, "materials: ")) {
            summary.materialCount = NumberAfter(line, ": ");
        } else if (StartsWith(line, "cameras: ")) {
            summary.cameraCount = NumberAfter(line, ": ");
        } else if (StartsWith(line, "lights: ")) {
            summary.lightCount = NumberAfter(line, ": ");
        }
    }
    return summary;
}

// What assimp printed: its material names (without its own default material), the
// texture files referenced, and the face total without post-processing.
struct AssimpSummary {
    std::vector<std::string> materials;
    std::set<std::string> textures;
    int rawFaces = -1;
};

AssimpSummary ReadAssimpSummary(const fs::path& info, const fs::path& raw) {
    AssimpSummary summary;
    std::ifstream in(info);
    std::string line;
    while (std::getline(in, line)) {
        if (!StartsWith(line, "    '")) continue;
        const std::size_t end = line.rfind('\'');
        // Names stand in single quotes after four blanks, so they start at index 5, and the last
        // quote of the line ends them. For "    'wood.jpg'" end is 13, which gives the 8
        // characters wood.jpg.
        const std::string name = line.substr(5, end - 5);
        if (line.compare(end, std::string::npos, "' (prop) [index / bytes | texture semantic]") ==
            0) {
            // The fixed text behind the closing quote marks a material's line; a line that stops
            // at the quote, as tested below, names a texture. Other quoted lines are passed over.
            if (name != "%%%DEFAULT") summary.materials.push_back(name);
        } else if (end == line.size() - 1) {
            summary.textures.insert(name);
        }
    }
    std::ifstream rawIn(raw);
    while (std::getline(rawIn, line)) {
        // Takes the first "Faces:" line only, with -1 doubling as "not found yet". If the raw
        // summary can't be read, the -1 stays and can't equal a face total of 0 or more.
        if (StartsWith(line, "Faces:") && summary.rawFaces < 0) {
            summary.rawFaces = NumberAfter(line, ":");
        }
    }
    return summary;
}

// Finds the models by their lib3ds summaries: a.3ds.lib3ds.txt stands for a.3ds beside it, and a
// model without such a summary isn't tested.
std::vector<fs::path> CorpusModels() {
    std::vector<fs::path> models;
    for (const auto& entry : fs::recursive_directory_iterator(kCorpus)) {
        const std::string name = entry.path().string();
        const std::string suffix = ".lib3ds.txt";
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            models.push_back(name.substr(0, name.size() - suffix.size()));
        }
    }
    // The directory iterator promises no order; sorting keeps the order of the runs and their
    // messages steady.
    std::sort(models.begin(), models.end());
    return models;
}

// An id at or past the material count gives an empty name instead of an index out of range.
std::string MaterialNameOf(const Importer3DS& model, std::uint32_t id) {
    return id < static_cast<std::uint32_t>(model.MaterialCount()) ? model.MaterialAt(id).Name()
                                                                  : "";
}

// lib3ds keeps its meshes and materials sorted by name, so both sides are compared in
// name order (ties by counts); the material ids of the model still index its own list.
void CheckAgainstLib3ds(const Importer3DS& model, Lib3dsSummary lib) {
    EXPECT_EQ(model.MeshCount(), lib.meshCount);
    EXPECT_EQ(model.MaterialCount(), lib.materialCount);
    EXPECT_EQ(model.CameraCount(), lib.cameraCount);
    EXPECT_EQ(model.LightCount(), lib.lightCount);
    std::vector<MeshSummary> meshes;
    for (int i = 0; i < model.MeshCount(); ++i) {
        const ModelMesh& mesh = model.MeshAt(i);
        EXPECT_EQ(mesh.TriangleCount(), mesh.StoredFaceCount());  // all corners inside
        // A loaded mesh may hold more vertices than the file does, so the stored counts are the
        // ones compared with lib3ds.
        EXPECT_GE(mesh.VertexCount(), mesh.StoredVertexCount());
        const std::string first =
            mesh.TriangleCount() > 0 ? MaterialNameOf(model, mesh.FaceAt(0).materialId) : "";
        meshes.push_back({mesh.Name(), mesh.StoredVertexCount(), mesh.StoredFaceCount(), first});
    }
    const auto meshOrder = [](const MeshSummary& a, const MeshSummary& b) {
        return std::tie(a.name, a.vertices, a.faces) < std::tie(b.name, b.vertices, b.faces);
    };
    std::sort(meshes.begin(), meshes.end(), meshOrder);
    // lib came in by value, so this sorts the function's own copy and leaves the caller's summary
    // as it was.
    std::sort(lib.meshes.begin(), lib.meshes.end(), meshOrder);
    // The loop indexes both lists by i, so the sizes must agree first. A failure here returns from
    // this function only: the materials go unchecked, but the caller still runs the assimp
    // comparison.
    ASSERT_EQ(meshes.size(), lib.meshes.size());
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        SCOPED_TRACE(lib.meshes[i].name);
        EXPECT_EQ(meshes[i].name, lib.meshes[i].name);
        EXPECT_EQ(meshes[i].vertices, lib.meshes[i].vertices);
        EXPECT_EQ(meshes[i].faces, lib.meshes[i].faces);
        // A mesh without faces has no first face to take a material from, so the names are
        // compared only when there is one.
        if (meshes[i].faces > 0) {
            EXPECT_EQ(meshes[i].firstMaterial, lib.meshes[i].firstMaterial);
        }
    }
    std::vector<MaterialSummary> materials;
    for (int i = 0; i < model.MaterialCount(); ++i) {
        const ModelMaterial& material = model.MaterialAt(i);
        materials.push_back({material.Name(), material.Map(MapSlot::Texture1).fileName});
    }
    const auto materialOrder = [](const MaterialSummary& a, const MaterialSummary& b) {
        return std::tie(a.name, a.texture1) < std::tie(b.name, b.texture1);
    };
    std::sort(materials.begin(), materials.end(), materialOrder);
    std::sort(lib.materials.begin(), lib.materials.end(), materialOrder);
    ASSERT_EQ(materials.size(), lib.materials.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        EXPECT_EQ(materials[i].name, lib.materials[i].name);
        EXPECT_EQ(materials[i].texture1, lib.materials[i].texture1);
    }
}

void CheckAgainstAssimp(const Importer3DS& model, const AssimpSummary& assimp) {
    std::vector<std::string> names;
    std::set<std::string> maps;
    for (int i = 0; i < model.MaterialCount(); ++i) {
        names.push_back(model.MaterialAt(i).Name());
        // assimp's texture lines are gathered without their slot, so the files of all the slots go
        // into one set. The check runs one way: a texture assimp lists must be ours, but we may
        // have more.
        for (int slot = 0; slot < kMapSlotCount; ++slot) {
            const char* file = model.MaterialAt(i).Map(static_cast<MapSlot>(slot)).fileName;
            if (file[0] != '\0') maps.insert(file);
        }
    }
    // assimp drops unused and duplicate materials, so its names are a subset of ours.
    for (const std::string& name : assimp.materials) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
    for (const std::string& texture : assimp.textures)
        EXPECT_EQ(maps.count(texture), 1u) << texture;
    // The raw total was taken without post-processing, so it is held against the faces as stored,
    // not the triangles kept.
    int faces = 0;
    for (int i = 0; i < model.MeshCount(); ++i) faces += model.MeshAt(i).StoredFaceCount();
    EXPECT_EQ(faces, assimp.rawFaces);
}

}  // namespace

TEST(Corpus3DS, EveryFileMatchesTheLib3dsAndAssimpSummaries) {
    if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "no 3DS corpus at " << kCorpus;
    const std::vector<fs::path> models = CorpusModels();
    // A corpus folder without summaries fails here; otherwise the loop would run zero times and
    // the test would pass with nothing compared.
    ASSERT_FALSE(models.empty());
    for (const fs::path& path : models) {
        SCOPED_TRACE(path.string());
        const Lib3dsSummary lib = ReadLib3dsSummary(path.string() + ".lib3ds.txt");
        Importer3DS model;
        const bool loaded = model.LoadFile(path.string());
        // A file lib3ds refused must be refused here too. A disagreement is recorded by this line,
        // and the contents are compared only when both sides loaded the file.
        EXPECT_EQ(loaded, lib.loaded);
        if (!loaded || !lib.loaded) continue;
        // The summaries must have been understood, or the comparisons below prove nothing.
        ASSERT_EQ(lib.meshCount, static_cast<int>(lib.meshes.size()));
        // A summary that wasn't understood keeps its count at -1 against a list of 0 entries and
        // fails. ASSERT ends the whole test at this point, so the files after it aren't tried.
        ASSERT_EQ(lib.materialCount, static_cast<int>(lib.materials.size()));
        CheckAgainstLib3ds(model, lib);
        CheckAgainstAssimp(model, ReadAssimpSummary(path.string() + ".assimp.txt",
                                                    path.string() + ".assimp-raw.txt"));
        // Neither summary covers normals and tangent frames, so they are only checked for being
        // finite, over every vertex of the loaded mesh and not just the stored ones. The first bad
        // vertex ends the test, which keeps one broken mesh from printing thousands of failures.
        for (int i = 0; i < model.MeshCount(); ++i) {
            const ModelMesh& mesh = model.MeshAt(i);
            for (int v = 0; v < mesh.VertexCount(); ++v) {
                ASSERT_TRUE(IsFinite(mesh.NormalAt(v)) && IsFinite(mesh.TangentAt(v)) &&
                            IsFinite(mesh.BinormalAt(v)))
                    << mesh.Name() << " vertex " << v;
            }
        }
    }
}
