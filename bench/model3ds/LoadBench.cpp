// Whole-file load time, normals and tangents included, against lib3ds and assimp on the
// same files in the same run: the largest corpus file and a generated 1,000,000-face model.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>
#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <assimp/Importer.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/model3ds/GridModel.h"
#include "model3ds/Importer3DS.h"

namespace {

const std::string kLargestCorpusFile = VESK_SOURCE_DIR "/../shared/corpus/3ds/celestia/apollo.3ds";

// 16 grids of 62,500 faces: the format holds at most 65535 faces per mesh.
const std::string& MillionFaceFile() {
    // The static local writes the file on the first call only; later calls return the same path.
    static const std::string path = GridModel::WriteFile(16, 62500);
    return path;
}

// Marks the benchmark as skipped when the file is absent, and the caller must then return before
// its timing loop. This also catches the empty path that WriteFile returns on failure.
bool Present(benchmark::State& state, const std::string& path) {
    if (std::filesystem::exists(path)) return true;
    state.SkipWithError(("missing " + path).c_str());
    return false;
}

void VeskLoad(benchmark::State& state, const std::string& path) {
    if (!Present(state, path)) return;
    // One importer serves all iterations, so each pass loads over the result of the previous one.
    Importer3DS model;
    for (auto _ : state) {
        if (!model.LoadFile(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(model.MeshCount());
    }
}

void Lib3dsLoad(benchmark::State& state, const std::string& path) {
    if (!Present(state, path)) return;
    for (auto _ : state) {
        Lib3dsFile* file = lib3ds_file_load(path.c_str());
        if (file == nullptr) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(file);
        // Freed inside the loop, so the time for lib3ds includes releasing the file as well as
        // reading it.
        lib3ds_file_free(file);
    }
}

// lib3ds computes normals only on request, per face corner.
void Lib3dsLoadNormals(benchmark::State& state, const std::string& path) {
    if (!Present(state, path)) return;
    std::vector<float> normals;  // three vectors per face
    for (auto _ : state) {
        Lib3dsFile* file = lib3ds_file_load(path.c_str());
        if (file == nullptr) state.SkipWithError("load failed");
        for (Lib3dsMesh* mesh = file ? file->meshes : nullptr; mesh; mesh = mesh->next) {
            // Three corners with three floats each make 9 floats per face, so 1000 faces need
            // 9000. The vector lives outside the loop and keeps its capacity, so it grows only
            // when a mesh is larger than those before it.
            normals.resize(9 * static_cast<std::size_t>(mesh->faces));
            lib3ds_mesh_calculate_normals(mesh, reinterpret_cast<Lib3dsVector*>(normals.data()));
        }
        benchmark::DoNotOptimize(normals.data());
        lib3ds_file_free(file);
    }
}

void AssimpLoad(benchmark::State& state, const std::string& path, unsigned flags) {
    if (!Present(state, path)) return;
    Assimp::Importer importer;
    for (auto _ : state) {
        // The importer owns the scene and drops the previous one on the next ReadFile, so nothing
        // is freed here and that release falls into the following iteration's time.
        const aiScene* scene = importer.ReadFile(path, flags);
        if (scene == nullptr) state.SkipWithError(importer.GetErrorString());
        benchmark::DoNotOptimize(scene);
    }
}

// Registers the same set of loaders for one file. The label ends each name, as in
// "Load/vesk/apollo.3ds", so a benchmark filter can select by loader or by file.
void RegisterFor(const std::string& label, const std::string& path) {
    benchmark::RegisterBenchmark(("Load/vesk/" + label).c_str(), VeskLoad, path)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Load/lib3ds/" + label).c_str(), Lib3dsLoad, path)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Load/lib3ds+normals/" + label).c_str(), Lib3dsLoadNormals, path)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("Load/assimp/" + label).c_str(), AssimpLoad, path, 0u)
        ->Unit(benchmark::kMillisecond);
    // The flag adds assimp's tangent step to the load, which brings it closer to the work timed
    // for Importer3DS than the run with flags 0.
    benchmark::RegisterBenchmark(("Load/assimp+tangents/" + label).c_str(), AssimpLoad, path,
                                 static_cast<unsigned>(aiProcess_CalcTangentSpace))
        ->Unit(benchmark::kMillisecond);
}

// Registered before main runs the benchmarks.
const bool kRegistered = [] {
    // This initialiser relies on the order of definitions: kLargestCorpusFile stands above it in
    // the same source and is therefore already constructed. The call for the large grid writes its
    // file here, before main, even when a filter later leaves its benchmarks out.
    RegisterFor("apollo.3ds", kLargestCorpusFile);
    RegisterFor("grid-1000000-faces", MillionFaceFile());
    return true;
}();

}  // namespace
