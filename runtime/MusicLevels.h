#pragma once

#include <cstdint>
#include <memory>

#include "objects/MusicRows.h"
#include "runtime/MusicAnalysis.h"
#include "runtime/MusicBand.h"

// The soundtrack's levels and spectrum as values of show time. Between two steps of the
// analysis a value lies on the straight line between them, so every value is a pure
// function of the time: a seek, a still or a part of a split render reads exactly what a
// whole run reads. Before any analysis, and past the music's end, everything is 0.
class MusicLevels {
public:
    // 0..1.
    float levelAt(MusicBand band, uint32_t timeMs) const;
    // kSpectrumBins values 0..1 into bins.
    void spectrumAt(uint32_t timeMs, float* bins) const;
    // What the shaders' music textures hold at the time. The running sums stay at their
    // last value past the music's end; the waveform is the 512 samples around the time.
    void rowsAt(uint32_t timeMs, MusicRows& rows) const;

    void assign(std::shared_ptr<const MusicAnalysis> analysis) { data = std::move(analysis); }
    // Null before any analysis; shared, so a show read again can keep it.
    const std::shared_ptr<const MusicAnalysis>& analysis() const { return data; }

private:
    std::shared_ptr<const MusicAnalysis> data;
};
