// vesk-render on the bundled show over one range, in its three ways of handing frames
// on: drawing and reading back alone (--null, the pace the drawing sets), PNG frames
// (--out) and an H.264 video (--video .mp4). The time is vesk-render's own for the range,
// without start-up and the frames drawn before the range. PNG sizes are compared with
// the same pictures written with libpng's default settings, as frames were written
// before compression moved beside the drawing.
//
// Run under xvfb-run from anywhere; the range is fixed below. Each run draws the 40 s
// before the range too, so one repetition takes a few minutes on llvmpipe.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/support/GlWindow.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kRange = {"--fps", "30", "--from", "@40", "--to", "@45"};

// Reads "Rendered N frames in S s (...)"; false when the run failed.
bool readSummary(const ProcessResult& run, double& frames, double& seconds) {
    const size_t at = run.out.find("Rendered ");
    return run.status == 0 && at != std::string::npos &&
           std::sscanf(run.out.c_str() + at, "Rendered %lf frames in %lf s", &frames, &seconds) ==
               2 &&
           seconds > 0;
}

// The size of the picture written with libpng's default settings.
size_t defaultPngSize(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return 0;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return 0;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr);
    return size;
}

// Runs vesk-render in the repository's folder, where the bundled show is, with the
// range and the given output; reports the range's frame rate.
void runRender(benchmark::State& state, const std::vector<std::string>& output) {
    std::vector<std::string> args = output;
    args.insert(args.end(), kRange.begin(), kRange.end());
    double frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const ProcessResult run = runProgram(VESK_RENDER, args, VESK_SOURCE_DIR, {}, 3600);
        if (!readSummary(run, frames, seconds)) {
            const size_t tail = run.err.size() > 400 ? run.err.size() - 400 : 0;
            state.SkipWithError(("vesk-render failed: " + run.err.substr(tail)).c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["frames"] = frames;
    state.counters["fps"] = frames / seconds;
}

void BM_DrawAndReadBack(benchmark::State& state) {
    runRender(state, {"--null"});
}

void BM_PngFrames(benchmark::State& state) {
    TempDir out;
    runRender(state, {"--out", out.path()});
    size_t bytes = 0, defaultBytes = 0, frames = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(out.path())) {
        bytes += fs::file_size(entry.path());
        defaultBytes += defaultPngSize(entry.path().string());
        ++frames;
    }
    if (frames == 0) return;
    state.counters["KB_per_frame"] = static_cast<double>(bytes) / 1024.0 / frames;
    state.counters["default_KB_per_frame"] = static_cast<double>(defaultBytes) / 1024.0 / frames;
    state.counters["size_vs_default"] = static_cast<double>(bytes) / defaultBytes;
}

void BM_Mp4Video(benchmark::State& state) {
    TempDir out;
    const std::string video = out.file("range.mp4");
    runRender(state, {"--video", video});
    if (fs::exists(video)) state.counters["video_KB"] = fs::file_size(video) / 1024.0;
}

BENCHMARK(BM_DrawAndReadBack)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PngFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Mp4Video)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
