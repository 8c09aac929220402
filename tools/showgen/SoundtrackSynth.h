#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A small additive synthesiser: drum, bass, pad, pluck and lead voices rendered into stereo
// buses, then mixed with an echo on the melodic bus, pumping of the pad against the kick and
// a soft clip. Everything is computed from formulas and a fixed-seed noise generator.
class SoundtrackSynth {
public:
    static constexpr int kSampleRate = 44100;

    explicit SoundtrackSynth(double seconds);

    // Voices; `at` and durations in seconds, `midi` a MIDI note number, `gain` 0..1,
    // `pan` -1 (left) .. 1 (right).
    void kick(double at);
    void snare(double at, float gain);
    void hat(double at, bool open, float gain);
    void bass(double at, int midi, double duration);
    void pad(double at, const int* midi, int count, double duration, float brightness);
    void pluck(double at, int midi, double duration, float gain, float pan);
    void lead(double at, int midi, double duration, float gain);

    // Mixes the buses into interleaved stereo floats in -1..1, fading in over `fadeIn` and
    // out over the last `fadeOut` seconds.
    std::vector<float> mix(double fadeIn, double fadeOut) const;

private:
    size_t frames;
    std::vector<float> drums;  // interleaved stereo
    std::vector<float> bassBus;
    std::vector<float> padBus;
    std::vector<float> melody;  // through the echo
    std::vector<double> kicks;  // seconds, for the pad's pumping
    uint32_t noiseState = 22222;

    float noise();  // -1..1
    void add(std::vector<float>& bus, size_t frame, float value, float pan);
    static double frequency(int midi);
    size_t frameOf(double seconds) const;
};
