#pragma once

#include <string>
#include <vector>

#include "runtime/DecodedSound.h"

// A mono 44.1 kHz sound that a test puts together from tones and kicks, and writes as
// the soundtrack of a show.
class TestSound {
public:
    static constexpr int kRate = 44100;

    explicit TestSound(double seconds);

    // A sine of hz at amplitude (0..1) from fromSeconds up to toSeconds, faded in and out
    // over 5 ms so that its edges do not click in every band.
    void addTone(double hz, double amplitude, double fromSeconds, double toSeconds);
    // A kick drum every intervalSeconds from firstSeconds on: 80 ms of a falling low sine.
    void addKicks(double firstSeconds, double intervalSeconds);

    // Ogg Vorbis (both channels the same) or 16-bit WAV; false when it cannot be written.
    bool writeOgg(const std::string& path) const;
    bool writeWav(const std::string& path) const;
    DecodedSound decoded() const { return DecodedSound{samples, kRate}; }

private:
    std::vector<float> samples;
};
