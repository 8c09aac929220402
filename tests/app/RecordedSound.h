#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Sound that SDL's disk audio driver recorded from the programs, which open the device
// at 44.1 kHz, 16-bit stereo.
constexpr int kRecordedRate = 44100;

// The left channel of a recording, one sample per frame.
std::vector<int16_t> leftChannel(const std::string& path);

// One stretch of a recording: its pitch, counted from zero crossings, and its loudest
// sample.
struct SoundWindow {
    double pitchHz = 0.0;
    int peak = 0;
};
SoundWindow measureWindow(const std::vector<int16_t>& samples, size_t from, size_t length);
