/*
 * Renders notes sample by sample into four stereo buses and mixes them down to one track. Each
 * voice computes its own oscillator, filter and envelope and adds the result to a bus through add,
 * so overlapping notes sum and most calls may come in any time order. Kicks are the exception:
 * their times are also listed for mix, which walks that list once and needs it ascending. The
 * noise generator's state is shared by snare and hat, so the order of their calls changes the
 * exact samples. mix leaves the buses as they are.
 */
#include "tools/showgen/SoundtrackSynth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A band-limited-enough sawtooth: the naive ramp softened by a few harmonics is plenty at
// the low pitches and gentle filtering used here.
double saw(double phase) {
    // The phase counts in cycles, and the result lies in -1..1: 0.25 gives 0.5, and 0.75 gives
    // -0.5.
    return 2.0 * (phase - std::floor(phase + 0.5));
}

}  // namespace

// The buses are sized from frames, which works because frames is declared before them in the
// class. 75 seconds make 3307500 frames, and twice as many floats per bus.
SoundtrackSynth::SoundtrackSynth(double seconds)
    : frames(static_cast<size_t>(seconds * kSampleRate)),
      drums(frames * 2, 0.0f),
      bassBus(frames * 2, 0.0f),
      padBus(frames * 2, 0.0f),
      melody(frames * 2, 0.0f) {}

float SoundtrackSynth::noise() {
    // A linear congruential generator that wraps at 32 bits by unsigned arithmetic. Its low bits
    // repeat soonest, so the shift drops them; the 24 left, divided by 2^23 and less 1, span -1 up
    // to just under 1.
    noiseState = noiseState * 1664525u + 1013904223u;
    return static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f;
}

void SoundtrackSynth::add(std::vector<float>& bus, size_t frame, float value, float pan) {
    // Voices need not check the length of the track: whatever rings past its end is dropped here.
    if (frame >= frames) return;
    // A centred sound plays at full level on both sides, and panning only lowers the far side:
    // -0.5 gives left 1 and right 0.5.
    bus[2 * frame] += value * std::min(1.0f, 1.0f - pan);
    bus[2 * frame + 1] += value * std::min(1.0f, 1.0f + pan);
}

double SoundtrackSynth::frequency(int midi) {
    // Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

size_t SoundtrackSynth::frameOf(double seconds) const {
    // Negative times are raised to 0 before the cast, because converting a negative double to an
    // unsigned type is undefined.
    return static_cast<size_t>(std::max(0.0, seconds) * kSampleRate);
}

void SoundtrackSynth::kick(double at) {
    kicks.push_back(at);
    size_t start = frameOf(at), length = frameOf(0.45);
    double phase = 0.0;
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double pitch = 45.0 + 110.0 * std::exp(-t * 30.0);
        // The pitch falls from 155 Hz towards 45 Hz, so the phase is summed step by step;
        // multiplying the current pitch by t would bend the sweep.
        phase += pitch / kSampleRate;
        double body = std::sin(kTwoPi * phase) * std::exp(-t * 7.0);
        double click = (t < 0.004 ? 0.5 : 0.0) * std::exp(-t * 900.0);
        add(drums, start + i, static_cast<float>(0.9 * body + click), 0.0f);
    }
}

void SoundtrackSynth::snare(double at, float gain) {
    size_t start = frameOf(at), length = frameOf(0.3);
    float low = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float n = noise();
        // low follows the noise through a one-pole low-pass, and subtracting it below leaves the
        // bright part.
        low += 0.35f * (n - low);
        float hiss = (n - low) * static_cast<float>(std::exp(-t * 16.0));
        float tone = static_cast<float>(std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 30.0));
        add(drums, start + i, gain * (0.45f * hiss + 0.35f * tone), 0.1f);
    }
}

void SoundtrackSynth::hat(double at, bool open, float gain) {
    // Each length is matched to the decay further down, so both kinds are cut off at about 3% of
    // their starting level.
    size_t start = frameOf(at), length = frameOf(open ? 0.25 : 0.06);
    float previous = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float n = noise();
        float high = n - previous;  // a first difference keeps only the hiss
        previous = n;
        float envelope = static_cast<float>(std::exp(-t * (open ? 14.0 : 60.0)));
        add(drums, start + i, gain * 0.18f * high * envelope, -0.3f);
    }
}

void SoundtrackSynth::bass(double at, int midi, double duration) {
    size_t start = frameOf(at), length = frameOf(duration);
    double f = frequency(midi);
    float filtered = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The sine sounds an octave below the note: 55 Hz under the 110 Hz of note 45.
        double raw = 0.6 * saw(f * t) + 0.6 * std::sin(kTwoPi * f * 0.5 * t);
        // This is the share of the gap closed per sample, not a frequency. It falls from 0.22
        // towards 0.04, so each note opens bright and then dulls.
        float cutoff = static_cast<float>(0.04 + 0.18 * std::exp(-t * 12.0));
        filtered += cutoff * (static_cast<float>(raw) - filtered);
        // Ramps of 5 ms at the start and about 17 ms at the end keep the note from clicking; the
        // second reaches zero within the duration, so no extra frames are needed.
        double envelope = std::min(1.0, t * 200.0) * std::min(1.0, (duration - t) * 60.0);
        add(bassBus, start + i, static_cast<float>(0.55 * filtered * envelope), 0.0f);
    }
}

void SoundtrackSynth::pad(double at, const int* midi, int count, double duration,
                          float brightness) {
    // The extra 0.6 s holds the release, which has fallen below 1% by then and overlaps the attack
    // of a pad that follows directly.
    size_t start = frameOf(at), length = frameOf(duration + 0.6);
    for (int n = 0; n < count; ++n) {
        double f = frequency(midi[n]);
        // Three notes spread to -0.5, 0 and 0.5.
        float pan = (static_cast<float>(n) - 1.0f) * 0.5f;
        float filtered = 0.0f;
        for (size_t i = 0; i < length; ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            // Two saws detuned by 0.3% either way drift against each other: for 220 Hz they are
            // about 1.3 Hz apart, which gives a slow shimmer. The offset of 0.3 cycles keeps them
            // from starting in step.
            double raw = saw(f * 1.003 * t) + saw(f * 0.997 * t + 0.3);
            filtered += (0.02f + 0.06f * brightness) * (static_cast<float>(raw) - filtered);
            double attack = std::min(1.0, t / 0.25);
            double release = t > duration ? std::exp(-(t - duration) * 8.0) : 1.0;
            add(padBus, start + i, static_cast<float>(0.12 * filtered * attack * release), pan);
        }
    }
}

void SoundtrackSynth::pluck(double at, int midi, double duration, float gain, float pan) {
    // The duration sets only where the note is cut; its decay rate is fixed. At 0.25 s it is cut
    // after 0.5 s, at about 1% of its level.
    size_t start = frameOf(at), length = frameOf(duration * 2.0);
    double f = frequency(midi);
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double pulse = std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * 2.0 * f * t) +
                       0.15 * std::sin(kTwoPi * 3.0 * f * t);
        double envelope = std::min(1.0, t * 400.0) * std::exp(-t * 9.0);
        add(melody, start + i, static_cast<float>(gain * 0.16 * pulse * envelope), pan);
    }
}

void SoundtrackSynth::lead(double at, int midi, double duration, float gain) {
    // The added 0.15 s leaves room for the release, which falls to about 1% in that time.
    size_t start = frameOf(at), length = frameOf(duration + 0.15);
    double f = frequency(midi);
    float filtered = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t * 3.0);
        double raw = saw(f * vibrato * t) + 0.5 * std::sin(kTwoPi * f * vibrato * t);
        filtered += 0.2f * (static_cast<float>(raw) - filtered);
        double envelope =
            std::min(1.0, t * 60.0) * (t > duration ? std::exp(-(t - duration) * 30.0) : 1.0);
        add(melody, start + i, static_cast<float>(gain * 0.2 * filtered * envelope), 0.15f);
    }
}

std::vector<float> SoundtrackSynth::mix(double fadeIn, double fadeOut) const {
    std::vector<float> out(frames * 2, 0.0f);
    const size_t echoDelay = frameOf(0.375);  // a dotted eighth at 120 beats per minute
    // Working forwards on a copy lets every repeat feed the next: a left sample returns on the
    // right at 0.38, then on the left at about 0.14. The melody bus itself stays unchanged.
    std::vector<float> echo(melody);
    for (size_t i = echoDelay * 2; i < echo.size(); ++i) {
        // The echo swaps channels on every repeat, so it ping-pongs.
        size_t from = (i - echoDelay * 2) ^ 1u;
        echo[i] += 0.38f * echo[from];
    }
    size_t nextKick = 0;
    // Far enough in the past for the pad to play at full level before the first kick.
    double lastKick = -10.0;
    for (size_t f = 0; f < frames; ++f) {
        double t = static_cast<double>(f) / kSampleRate;
        while (nextKick < kicks.size() && kicks[nextKick] <= t) lastKick = kicks[nextKick++];
        // The pad drops to 0.4 of its level on a kick and is back at about 0.76 after 0.1 s.
        float pump = static_cast<float>(1.0 - 0.6 * std::exp(-(t - lastKick) * 9.0));
        // Both fade times must be above zero, since they are divisors. With 75 s and a fade-out of
        // 3 s, the factor at 73.5 s is 0.5.
        double fade = std::min(
            1.0, std::min(t / fadeIn, (static_cast<double>(frames) / kSampleRate - t) / fadeOut));
        for (int c = 0; c < 2; ++c) {
            size_t i = 2 * f + static_cast<size_t>(c);
            float sum = drums[i] + bassBus[i] + padBus[i] * pump + echo[i];
            // tanh bends loud sums smoothly towards 1 instead of cutting them, and the factor then
            // holds the output within 0.85 either way.
            out[i] = static_cast<float>(std::tanh(1.1 * sum) * 0.85 * std::max(0.0, fade));
        }
    }
    return out;
}
