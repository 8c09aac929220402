// A jump in show time, as a preview makes one, against the per-frame sampling it must be
// cheap next to. The show's tracks hold about 1,000,000 keys: 1,000 layers of 17
// parameters, each with 29 ramps. Compare, in one run:
//   BM_FrameSampling  one frame's sampling of every track (all layers enabled);
//   BM_Seek           Demo::seek to a random time (binary search in every track);
//   BM_ReplayFromZero what a seek without search would cost: walking every cursor from
//                     the first key to the same random times.
// A seek should cost at most about three frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runtime/Demo.h"

namespace {

const int kObjects = 1000;
const int kRamps = 29;  // two keys each: 1,000 x 17 x 58 = 986,000 parameter keys
const uint32_t kRampMs = 1000;
const uint32_t kShowMs = kRampMs * 2 * kRamps;

const char* const kParameters[] = {
    "show",     "zoom",     "zoom.x",     "zoom.y", "rotate",   "r",
    "g",        "b",        "brightness", "alpha",  "blending", "renderToBuffer",
    "feedback", "offset.x", "offset.y",   "noise",  "strecth"};

std::unique_ptr<Demo> makeShow(int64_t& keys) {
    auto demo = std::make_unique<Demo>();
    keys = 0;
    for (int i = 0; i < kObjects; ++i) {
        const std::string name = "layer" + std::to_string(i);
        demo->declareObject(name, "layer", 0, nullptr);
        demo->setObjectEnabled(name, 0, true, i % Demo::kPipeCount);
        // Every layer's ramps sit a little apart from the others', as in a real show.
        const uint32_t shift = static_cast<uint32_t>(i * 7) % kRampMs;
        for (const char* parameter : kParameters) {
            for (int k = 0; k < kRamps; ++k) {
                const uint32_t from = shift + kRampMs * 2 * static_cast<uint32_t>(k);
                demo->animateParameter(name, parameter, from, 0.0f, from + kRampMs, 1.0f);
                keys += 2;
            }
        }
    }
    return demo;
}

std::vector<uint32_t> randomTimes() {
    std::mt19937 random(11);
    std::vector<uint32_t> times(1024);
    for (uint32_t& t : times) t = random() % kShowMs;
    return times;
}

void BM_FrameSampling(benchmark::State& state) {
    int64_t keys = 0;
    std::unique_ptr<Demo> demo = makeShow(keys);
    uint32_t timeMs = 0;
    demo->updateObjects(timeMs, 0);
    for (auto _ : state) {
        // Frames 16 ms apart cross a key now and then, as a show at 60 fps does.
        timeMs = (timeMs + 16) % kShowMs;
        if (timeMs < 16) demo->seek(timeMs);
        demo->updateObjects(timeMs, 16);
    }
    state.counters["keys"] = static_cast<double>(keys);
}
BENCHMARK(BM_FrameSampling)->Unit(benchmark::kMicrosecond);

// Jumps to the random times one after another, each by jump(demo, timeMs).
template <typename Jump>
void jumpToRandomTimes(benchmark::State& state, Jump jump) {
    int64_t keys = 0;
    std::unique_ptr<Demo> demo = makeShow(keys);
    const std::vector<uint32_t> times = randomTimes();
    size_t next = 0;
    for (auto _ : state) {
        jump(*demo, times[next]);
        next = (next + 1) % times.size();
    }
    state.counters["keys"] = static_cast<double>(keys);
}

void BM_Seek(benchmark::State& state) {
    jumpToRandomTimes(state, [](Demo& demo, uint32_t timeMs) { demo.seek(timeMs); });
}
BENCHMARK(BM_Seek)->Unit(benchmark::kMicrosecond);

void BM_ReplayFromZero(benchmark::State& state) {
    jumpToRandomTimes(state, [](Demo& demo, uint32_t timeMs) {
        demo.seek(0);
        demo.updateObjects(timeMs, 0);
    });
}
BENCHMARK(BM_ReplayFromZero)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
