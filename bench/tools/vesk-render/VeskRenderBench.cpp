// vesk-render on the bundled show over one range, in its three ways of handing frames
// on: drawing and reading back alone (--null, the pace the drawing sets), PNG frames
// (--out) and an H.264 video (--video .mp4). The time is vesk-render's own for the range,
// without start-up and the frames drawn before the range. PNG sizes are compared with
// the same pictures written with libpng's default settings, as frames were written
// before compression moved beside the drawing.
//
// The same three, and the pace-setter at 800 x 600 and 1280 x 720, on a 16:9 copy of
// the bundled show (its Header block given a size) over a shorter range, to compare the
// outputs at 1920 x 1080 and the drawing's cost at each size.
//
// Run under xvfb-run from anywhere; the ranges are fixed below. Each run draws the 40 s
// before the first range too, so one repetition takes a few minutes on llvmpipe.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/support/GlWindow.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kRange = {"--fps", "30", "--from", "@40", "--to", "@45"};
const std::vector<std::string> kSizedRange = {"--fps", "30", "--from", "@10", "--to", "@13"};

// The bundled show in a folder of its own, its Header block saying size; empty when the
// copy fails.
std::string sizedShow(const TempDir& folder, const std::string& size) {
    std::error_code failed;
    fs::copy(fs::path(VESK_SOURCE_DIR) / "data", fs::path(folder.path()) / "data",
             fs::copy_options::recursive, failed);
    if (failed) return std::string();
    const std::string script = folder.file("data/script.txt");
    std::string text = fileBytes(script);
    const size_t header = text.find("\nHeader\n");
    if (header == std::string::npos) return std::string();
    text.insert(header + 8, "  size = " + size + "\n");
    std::FILE* file = std::fopen(script.c_str(), "wb");
    if (file == nullptr) return std::string();
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? folder.path() : std::string();
}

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

// Runs vesk-render in the show's folder (the repository's, where the bundled show is,
// unless one is given) with the range and the given output; reports the range's frame
// rate.
void runRender(benchmark::State& state, const std::vector<std::string>& output,
               const std::string& folder = VESK_SOURCE_DIR,
               const std::vector<std::string>& range = kRange) {
    if (folder.empty()) {
        state.SkipWithError("could not make the show's folder");
        return;
    }
    std::vector<std::string> args = output;
    args.insert(args.end(), range.begin(), range.end());
    double frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        const ProcessResult run = runProgram(VESK_RENDER, args, folder, {}, 3600);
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

// The pace-setter on the 16:9 copy at a size given as WxH in the benchmark's name.
void BM_SizedDrawAndReadBack(benchmark::State& state, const char* size) {
    TempDir folder;
    runRender(state, {"--null"}, sizedShow(folder, size), kSizedRange);
}

void BM_SizedPngFrames(benchmark::State& state) {
    TempDir folder;
    TempDir out;
    runRender(state, {"--out", out.path()}, sizedShow(folder, "1920x1080"), kSizedRange);
}

void BM_SizedMp4Video(benchmark::State& state) {
    TempDir folder;
    TempDir out;
    runRender(state, {"--video", out.file("range.mp4")}, sizedShow(folder, "1920x1080"),
              kSizedRange);
}

BENCHMARK(BM_DrawAndReadBack)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SizedDrawAndReadBack, 800x600, "800x600")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SizedDrawAndReadBack, 1280x720, "1280x720")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_SizedDrawAndReadBack, 1920x1080, "1920x1080")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_SizedPngFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SizedMp4Video)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PngFrames)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Mp4Video)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
