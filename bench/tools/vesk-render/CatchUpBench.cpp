// What the frames before a still or a range cost, on the bundled show (72 s, trails from
// 24 s to 66 s, noise throughout):
// - StillAt60: `vesk-render --at @60` with every earlier frame drawn whole
//   (--full-catch-up, how every still was made before) and with the catch-up that draws
//   only what later frames need, in one run, with the ratio and whether the two pictures
//   are the same bytes;
// - SplitRender: the whole show as one .mkv at 30 frames per second, then in three ranges
//   rendered two at a time by GNU parallel (`parallel -j2`), as the README shows.
// Times are whole runs of the program, start-up included. Run under xvfb-run; the first
// case takes minutes on llvmpipe, most of them in the whole catch-up.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/support/GlWindow.h"

namespace {

const int kTimeoutSeconds = 3600;

// Seconds the run took; negative (after marking the state) when it failed.
double timedRun(benchmark::State& state, const std::string& program,
                const std::vector<std::string>& args) {
    const auto begun = std::chrono::steady_clock::now();
    const ProcessResult run = runProgram(program, args, VESK_SOURCE_DIR, {}, kTimeoutSeconds);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    if (run.status == 0) return seconds;
    const size_t tail = run.err.size() > 400 ? run.err.size() - 400 : 0;
    state.SkipWithError((program + " failed: " + run.err.substr(tail)).c_str());
    return -1.0;
}

void BM_StillAt60(benchmark::State& state) {
    TempDir out;
    const std::string whole = out.file("whole.png");
    const std::string cheap = out.file("cheap.png");
    double wholeSeconds = 0, cheapSeconds = 0;
    for (auto _ : state) {
        wholeSeconds =
            timedRun(state, VESK_RENDER, {"--at", "@60", "--full-catch-up", "--out", whole});
        if (wholeSeconds < 0) return;
        cheapSeconds = timedRun(state, VESK_RENDER, {"--at", "@60", "--out", cheap});
        if (cheapSeconds < 0) return;
        state.SetIterationTime(cheapSeconds);
    }
    state.counters["full_catch_up_s"] = wholeSeconds;
    state.counters["catch_up_s"] = cheapSeconds;
    state.counters["ratio"] = cheapSeconds / wholeSeconds;
    const std::string bytes = fileBytes(cheap);
    state.counters["same_bytes"] = !bytes.empty() && bytes == fileBytes(whole);
}

// GNU parallel on PATH, or "" without it.
std::string findParallel() {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "";
    size_t begin = 0;
    while (begin <= folders.size()) {
        size_t end = folders.find(':', begin);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate = folders.substr(begin, end - begin) + "/parallel";
        if (end > begin && access(candidate.c_str(), X_OK) == 0) return candidate;
        begin = end + 1;
    }
    return std::string();
}

void BM_SplitRender(benchmark::State& state) {
    const std::string parallel = findParallel();
    if (parallel.empty()) {
        state.SkipWithError("GNU parallel is not on PATH (Debian package parallel)");
        return;
    }
    TempDir out;
    double wholeSeconds = 0, splitSeconds = 0;
    for (auto _ : state) {
        wholeSeconds =
            timedRun(state, VESK_RENDER, {"--video", out.file("whole.mkv"), "--fps", "30"});
        if (wholeSeconds < 0) return;
        splitSeconds =
            timedRun(state, parallel,
                     {"--will-cite", "-j2", "--halt", "now,fail=1", "--colsep", " ", VESK_RENDER,
                      "--video", out.file("part-{#}.mkv"), "--fps", "30", "--from", "{1}", "--to",
                      "{2}", ":::", "0 23999", "24000 47999", "48000 72000"});
        if (splitSeconds < 0) return;
        state.SetIterationTime(splitSeconds);
    }
    state.counters["whole_s"] = wholeSeconds;
    state.counters["split_s"] = splitSeconds;
    state.counters["ratio"] = splitSeconds / wholeSeconds;
}

BENCHMARK(BM_StillAt60)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_SplitRender)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
