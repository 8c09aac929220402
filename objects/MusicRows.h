#pragma once

#include <cstdint>

// What the music textures of shaders hold at one moment of the show, worked out by the
// runtime from the soundtrack's analysis for each frame that draws a shader reading them.
struct MusicRows {
    static constexpr int kBins = 512;

    // The "music" channel, 512x2: row 0 the spectrum as a web page's audio analyser
    // gives it (-100 dB at 0 to -30 dB at 255), row 1 the waveform (128 is silence).
    uint8_t channel[2 * kBins] = {};
    float spectrum[kBins] = {};    // texFFT: each bin's amplitude, a full-scale sine about 1
    float smoothed[kBins] = {};    // texFFTSmoothed: the same, with a longer fall-off
    float integrated[kBins] = {};  // texFFTIntegrated: each bin's running sum, only grows
};
