// BuildNormals and BuildTangentSpace over growing grids; the fitted complexity shows that
// both stay linear in vertices plus faces.
#include <benchmark/benchmark.h>

#include "bench/model3ds/GridModel.h"

static void BM_BuildNormals(benchmark::State& state) {
    const ModelMesh source = GridModel::Mesh(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each pass needs a mesh without built normals, so a fresh copy is made while the clock is
        // stopped.
        state.PauseTiming();
        ModelMesh mesh = source;
        state.ResumeTiming();
        mesh.BuildNormals();
        benchmark::DoNotOptimize(mesh.NormalAt(0));
    }
    // N for 1024 faces is 561 vertices plus 1024 triangles, 1585.
    state.SetComplexityN(source.VertexCount() + source.TriangleCount());
}
// Runs 1024, 4096, 16384 and 65536 faces.
BENCHMARK(BM_BuildNormals)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Complexity(benchmark::oN);

static void BM_BuildTangentSpace(benchmark::State& state) {
    ModelMesh mesh = GridModel::Mesh(static_cast<int>(state.range(0)));
    // Normals are prepared once, outside the timing; the loop then rebuilds tangents on the same
    // mesh.
    mesh.BuildNormals();
    for (auto _ : state) {
        mesh.BuildTangentSpace();
        benchmark::DoNotOptimize(mesh.TangentAt(0));
    }
    // Read after BuildNormals, so vertices added by that step would count.
    state.SetComplexityN(mesh.VertexCount() + mesh.TriangleCount());
}
BENCHMARK(BM_BuildTangentSpace)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Complexity(benchmark::oN);
