// The runtime's per-frame work without drawing (enable samples, parameter samples and
// pushes, update) for 1,000 layers of 17 parameters. The time per frame must not grow
// with the number of keys the cursors have already passed: compare the CPU times of the
// runs by their keys_passed_per_track. allocs_per_frame must stay 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "objects/ParameterList.h"
#include "runtime/Demo.h"
#include "tests/support/AllocationCounter.h"

namespace {

const int kObjects = 1000;
const int kRamps = 128;  // short ramps per track, in every run
const uint32_t kRampMs = 10;
const uint32_t kLongRampMs = 100000000;

// Every parameter of every layer holds the same keys in every run: kRamps short ramps
// and one long ramp that the measured frames run inside, so they cross no key. The runs
// differ only in how many short ramps come before the long one, that is, in how many
// keys each cursor has passed when the frames begin.
std::unique_ptr<Demo> makeShow(int rampsPassed, uint32_t& firstFrameMs) {
    auto demo = std::make_unique<Demo>();
    const char* const names[] = {
        "show",     "zoom",     "zoom.x",     "zoom.y", "rotate",   "r",
        "g",        "b",        "brightness", "alpha",  "blending", "renderToBuffer",
        "feedback", "offset.x", "offset.y",   "noise",  "strecth"};
    const uint32_t longFrom = kRampMs * 2 * static_cast<uint32_t>(rampsPassed) + kRampMs;
    const uint32_t longTo = longFrom + kLongRampMs;
    for (int i = 0; i < kObjects; ++i) {
        const std::string name = "layer" + std::to_string(i);
        demo->declareObject(name, "layer", 0, nullptr);
        demo->setObjectEnabled(name, 0, true, i % Demo::kPipeCount);
        for (const char* parameter : names) {
            for (int k = 0; k < kRamps; ++k) {
                if (k == rampsPassed)
                    demo->animateParameter(name, parameter, longFrom, 0, longTo, 1);
                const uint32_t from =
                    kRampMs * 2 * static_cast<uint32_t>(k) + (k < rampsPassed ? 0 : longTo);
                demo->animateParameter(name, parameter, from, 0.0f, from + kRampMs, 1.0f);
            }
            if (rampsPassed == kRamps)
                demo->animateParameter(name, parameter, longFrom, 0, longTo, 1);
        }
    }
    firstFrameMs = longFrom + 1;
    return demo;
}

void BM_RuntimeFrameWithoutDrawing(benchmark::State& state) {
    const int rampsPassed = static_cast<int>(state.range(0));
    uint32_t timeMs = 0;
    std::unique_ptr<Demo> demo = makeShow(rampsPassed, timeMs);
    demo->updateObjects(timeMs, 0);  // the cursors walk past the passed keys once
    const long before = allocationCount();
    for (auto _ : state) {
        ++timeMs;
        demo->updateObjects(timeMs, 1);
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["keys_passed_per_track"] = 2.0 * rampsPassed;
    state.counters["objects"] = kObjects;
    state.counters["parameters"] = 17;
}
BENCHMARK(BM_RuntimeFrameWithoutDrawing)
    ->Arg(0)
    ->Arg(16)
    ->Arg(kRamps)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
