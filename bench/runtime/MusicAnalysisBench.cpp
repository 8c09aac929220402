// Decoding and analysing the bundled show's soundtrack (72 s of Ogg Vorbis), which a show
// that follows its music does once while it loads; it should take at most 0.5 s, also
// when shaders read the music's textures. The decoding alone is timed beside it, so the
// analysis's own share shows.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/DecodedSound.h"
#include "runtime/MusicAnalyser.h"
#include "runtime/SoundtrackDecoder.h"

namespace {

const std::string kSoundtrack = std::string(VESK_SOURCE_DIR) + "/data/music.ogg";

void decodeSoundtrack(benchmark::State& state) {
    for (auto _ : state) {
        DecodedSound sound;
        std::string error;
        if (!SoundtrackDecoder::decode(kSoundtrack, sound, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(sound.samples.data());
    }
}
BENCHMARK(decodeSoundtrack)->Unit(benchmark::kMillisecond);

void decodeAndAnalyse(benchmark::State& state, bool forShaders) {
    for (auto _ : state) {
        MusicAnalysis analysis;
        analysis.withShaderRows = forShaders;
        std::string error;
        if (!MusicAnalyser::analyseFile(kSoundtrack, analysis, error)) {
            state.SkipWithError(error.c_str());
        }
        benchmark::DoNotOptimize(analysis.levels[0].data());
    }
}

void decodeAndAnalyseSoundtrack(benchmark::State& state) {
    decodeAndAnalyse(state, false);
}
BENCHMARK(decodeAndAnalyseSoundtrack)->Unit(benchmark::kMillisecond);

void decodeAndAnalyseSoundtrackForShaders(benchmark::State& state) {
    decodeAndAnalyse(state, true);
}
BENCHMARK(decodeAndAnalyseSoundtrackForShaders)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
