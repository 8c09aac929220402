#pragma once

#include <vector>

// The show's soundtrack, written bar by bar: 120 beats per minute, four beats to the bar,
// 36 bars (72 seconds) and a short ringing tail.
//   bars  0-3   intro: pad and plucks
//   bars  4-11  groove: kick, hats and bass join
//   bars 12-19  full: snare and the lead tune
//   bars 20-23  break: pad and plucks, a snare roll into
//   bars 24-31  finale: everything, the tune an octave up
//   bars 32-35  outro: the pad alone, last chord held
class SongScore {
public:
    static constexpr double kBeatsPerMinute = 120.0;
    static constexpr int kBeatsPerBar = 4;
    static constexpr int kBars = 36;
    static constexpr double kTailSeconds = 3.0;

    // The whole mix as interleaved stereo floats at SoundtrackSynth::kSampleRate.
    static std::vector<float> render();
};
