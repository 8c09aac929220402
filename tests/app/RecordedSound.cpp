/*
 * Reads raw 16-bit stereo frames and estimates pitch and peak over a window of them.
 */
#include "tests/app/RecordedSound.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

std::vector<int16_t> leftChannel(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<int16_t> left;
    int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) left.push_back(frame[0]);
    return left;
}

SoundWindow measureWindow(const std::vector<int16_t>& samples, size_t from, size_t length) {
    SoundWindow window;
    int crossings = 0;
    // Starts one past from because each step compares a sample with the one before it.
    for (size_t i = from + 1; i < from + length && i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
        window.peak = std::max(window.peak, std::abs(static_cast<int>(samples[i])));
    }
    // A tone crosses zero twice a period: 882 crossings in 44100 samples give 441 Hz.
    window.pitchHz = crossings / 2.0 * kRecordedRate / static_cast<double>(length);
    return window;
}
