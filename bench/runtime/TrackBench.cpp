// Sampling cost: the forward-only cursor makes a sample cost amortised constant time, so
// the per-sample cost must not grow with the number of keys. Compare the items-per-second
// of the 1000-key and the 1000000-key runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "runtime/FloatTrack.h"
#include "runtime/StepTrack.h"

namespace {

constexpr uint32_t kKeySpacingMs = 40;
constexpr int64_t kSamplesPerPass = 1000000;

FloatTrack floatTrackOf(int64_t keys) {
    FloatTrack track;
    uint32_t timeMs = 0;
    for (int64_t i = 1; i < keys; i += 2) {  // plain keys and ramps by turns
        timeMs += kKeySpacingMs;
        track.addKey(timeMs, static_cast<float>(i % 17));
        track.addRamp(timeMs + kKeySpacingMs / 2, 1.0f, timeMs + kKeySpacingMs, 2.0f);
        timeMs += kKeySpacingMs;
    }
    return track;
}

StepTrack stepTrackOf(int64_t keys) {
    StepTrack track;
    for (int64_t i = 1; i < keys; ++i) {
        track.addKey(static_cast<uint32_t>(i) * kKeySpacingMs, static_cast<int32_t>(i & 1));
    }
    return track;
}

// A show samples every track once per frame at increasing times. Both sizes get the same
// number of samples per key, so each sample does the same work and only the key count
// differs: one pass samples enough fresh copies of the track (the cursor only goes on)
// to make kSamplesPerPass samples.
constexpr int64_t kSamplesPerKey = 4;

template <typename Track>
void samplePasses(benchmark::State& state, const Track& built, uint32_t endMs,
                  int64_t samplesPerCopy) {
    const int64_t copies = std::max<int64_t>(1, kSamplesPerPass / samplesPerCopy);
    const double stepMs = static_cast<double>(endMs) / samplesPerCopy;
    std::vector<Track> tracks;
    for (auto _ : state) {
        state.PauseTiming();
        tracks.assign(copies, built);
        state.ResumeTiming();
        for (Track& track : tracks) {
            for (int64_t i = 0; i < samplesPerCopy; ++i) {
                benchmark::DoNotOptimize(track.valueAt(static_cast<uint32_t>(i * stepMs)));
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * copies * samplesPerCopy);
}

void BM_FloatTrackSample(benchmark::State& state) {
    const FloatTrack track = floatTrackOf(state.range(0));
    samplePasses(state, track, track.lastTime() + kKeySpacingMs, track.count() * kSamplesPerKey);
}

// Back-to-back ramps, all straight or all along one curve: the same keys at the same
// times, so the two runs differ only in what a sample computes.
FloatTrack rampTrackOf(int64_t keys, Curve curve) {
    RampCurve shape;
    shape.curve = curve;
    const float bezier[4] = {0.25f, 0.1f, 0.25f, 1.0f};  // the web's "ease"
    for (int i = 0; i < 4; ++i) shape.bezier[i] = bezier[i];
    FloatTrack track;
    uint32_t timeMs = 0;
    for (int64_t i = 1; i < keys; i += 2) {
        const float from = static_cast<float>(i % 17);
        const float to = static_cast<float>((i + 5) % 17);
        if (curve == Curve::Linear) {
            track.addRamp(timeMs, from, timeMs + kKeySpacingMs, to);
        } else {
            track.addCurve(timeMs, from, timeMs + kKeySpacingMs, to, shape);
        }
        timeMs += kKeySpacingMs;
    }
    return track;
}

// Eased against linear keys, same run: compare the items-per-second of the curve runs
// with the linear one (argument 2 is the Curve: 0 linear, 9 inout.cubic, 3 smoother and
// 12 inout.quart, sampled as polynomials; 26 out.elastic and 31 bezier, by formula).
void BM_RampTrackSample(benchmark::State& state) {
    // The same samples for every curve, though a curve may keep more keys than its ramps
    // (an in-out curve keeps one where its second half begins).
    const int64_t keys = state.range(0);
    const FloatTrack track = rampTrackOf(keys, static_cast<Curve>(state.range(1)));
    samplePasses(state, track, track.lastTime() + kKeySpacingMs, keys * kSamplesPerKey);
}

void BM_StepTrackSample(benchmark::State& state) {
    const StepTrack track = stepTrackOf(state.range(0));
    samplePasses(state, track, track.lastTime() + kKeySpacingMs, track.count() * kSamplesPerKey);
}

}  // namespace

BENCHMARK(BM_FloatTrackSample)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RampTrackSample)
    ->Args({1000000, static_cast<int64_t>(Curve::Linear)})
    ->Args({1000000, static_cast<int64_t>(Curve::InOutCubic)})
    ->Args({1000000, static_cast<int64_t>(Curve::Smoother)})
    ->Args({1000000, static_cast<int64_t>(Curve::InOutQuart)})
    ->Args({1000000, static_cast<int64_t>(Curve::OutElastic)})
    ->Args({1000000, static_cast<int64_t>(Curve::Bezier)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepTrackSample)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
