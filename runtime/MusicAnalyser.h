#pragma once

#include <string>

#include "runtime/DecodedSound.h"
#include "runtime/MusicAnalysis.h"

// Turns a soundtrack into its levels and spectrum (MusicAnalysis), once, while a show
// loads. Every step of 10 ms looks at a window of kWindow samples centred on its time
// (Hann-weighted, transformed by kissfft): a band's level is the root of the summed
// power of its bins, followed with a short attack and a longer release so that a kick
// reads as a pulse, then divided by the band's loudest moment in the whole track.
class MusicAnalyser {
public:
    static constexpr int32_t kWindow = 2 * MusicAnalysis::kSpectrumBins;  // samples

    // Fills the levels, the spectrum and the step count; the file name stays.
    static void analyse(const DecodedSound& sound, MusicAnalysis& analysis);
    // Decodes file (SoundtrackDecoder) and analyses it, its file named.
    // False with the reason in error (no line printed).
    static bool analyseFile(const std::string& file, MusicAnalysis& analysis, std::string& error);
};
