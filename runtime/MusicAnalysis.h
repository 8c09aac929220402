#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/MusicBand.h"

// What the analysis of a soundtrack found, one entry per step of 10 ms of music time
// (which is show time: the music plays from the show's start time on). Made once while
// a show loads and only read afterwards.
struct MusicAnalysis {
    static constexpr int32_t kStepMs = 10;
    static constexpr int32_t kSpectrumBins = 512;

    std::vector<float> levels[kMusicBandCount];  // by band, 0..1 per step
    // kSpectrumBins per step, the amplitude of each bin (a full-scale sine reads about 1
    // at its bin), 0..1 as 0..65535.
    std::vector<uint16_t> spectrum;
    // Set before the analysis when shaders read the music's textures: only then are the
    // fields below up to sampleRate filled, which doubles the analysis's time.
    bool withShaderRows = false;
    // The spectrum followed with a longer fall-off, as spectrum.
    std::vector<uint16_t> smoothed;
    // The spectrum as a web page's audio analyser gives it: followed more slowly still,
    // in decibels, -100 dB as 0 to -30 dB as 255.
    std::vector<uint8_t> decibels;
    // Each bin's running sum of smoothed (each step weighing kSumWeight), kept at every
    // kSumStride-th step; the steps between are added up when asked.
    static constexpr int32_t kSumStride = 100;
    static constexpr float kSumWeight = 0.6f;  // sixty values a second
    std::vector<float> sums;
    // The sound itself, for its waveform.
    std::vector<int16_t> samples;
    int32_t sampleRate = 0;
    int32_t stepCount = 0;

    // The file analysed, as the script named it.
    std::string file;
};
