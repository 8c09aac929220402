/*
 * Turns a fixed arrangement into calls on a SoundtrackSynth and returns its mix. render walks the
 * bars in order and hands each one's start time to the drum, harmony and tune functions, which
 * decide from the bar number what sounds. Bar ranges are inclusive, and chords and tune both
 * repeat every four bars, so sections have to start on a multiple of four to stay aligned with
 * them.
 */
#include "tools/showgen/SongScore.h"

#include "tools/showgen/SoundtrackSynth.h"

namespace {

constexpr double kBeat = 60.0 / SongScore::kBeatsPerMinute;
// At the constants in the header a beat is 0.5 s and a bar 2 s, so bar 12 starts at 24 s.
constexpr double kBar = kBeat * SongScore::kBeatsPerBar;

// A minor, F, C, G: one chord per bar, round and round.
const int kBassRoots[4] = {45, 41, 48, 43};
// The chords are inverted so that each voice moves by at most two semitones from one bar to the
// next, also from the last back to the first.
const int kChords[4][3] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};

// The tune over four bars: (beat from the phrase start, MIDI note, length in beats).
struct Note {
    double beat;
    int midi;
    double length;
};
// The last note starts at beat 14 and lasts 2, so the phrase fills exactly 16 beats, or four bars.
const Note kTune[] = {
    {0.0, 76, 1.5},  {1.5, 74, 0.5},  {2.0, 72, 1.0},  {3.0, 69, 1.0},  {4.0, 72, 1.5},
    {5.5, 74, 0.5},  {6.0, 76, 1.0},  {7.0, 79, 1.0},  {8.0, 76, 2.0},  {10.0, 74, 1.0},
    {11.0, 72, 1.0}, {12.0, 71, 1.5}, {13.5, 72, 0.5}, {14.0, 74, 2.0},
};

bool inBars(int bar, int first, int last) {
    return bar >= first && bar <= last;
}

// Kicks are issued in rising time order, which SoundtrackSynth::mix relies on when it ducks the
// pad.
void drumsForBar(SoundtrackSynth& synth, int bar, double start) {
    bool groove = inBars(bar, 4, 19) || inBars(bar, 24, 31);
    bool backbeat = inBars(bar, 12, 19) || inBars(bar, 24, 31);
    if (groove) {
        for (int beat = 0; beat < 4; ++beat) {
            synth.kick(start + beat * kBeat);
            synth.hat(start + (beat + 0.5) * kBeat, beat == 3 && bar % 2 == 1, 1.0f);
            if (backbeat) synth.hat(start + (beat + 0.25) * kBeat, false, 0.4f);
            if (backbeat && (beat == 1 || beat == 3)) synth.snare(start + beat * kBeat, 1.0f);
        }
    }
    if (bar == 23) {
        // A roll that doubles its speed into the finale.
        for (int step = 0; step < 8; ++step)
            synth.snare(start + step * kBeat * 0.25, 0.3f + 0.04f * step);
        for (int step = 0; step < 8; ++step)
            synth.snare(start + 2 * kBeat + step * kBeat * 0.25, 0.6f + 0.05f * step);
    }
    if (bar == 32) synth.kick(start);
}

void harmonyForBar(SoundtrackSynth& synth, int bar, double start) {
    int chord = bar % 4;
    bool outro = bar >= 32;
    float brightness = inBars(bar, 24, 31) ? 1.0f : (inBars(bar, 12, 19) ? 0.7f : 0.35f);
    // The last pad is held for 3 s from 70 s, so it sounds on into the tail after the bars end at
    // 72 s.
    double padLength = (bar == 35) ? kBar * 1.5 : kBar;
    synth.pad(start, kChords[outro ? 0 : chord], 3, padLength, brightness);
    if (inBars(bar, 4, 19) || inBars(bar, 24, 31)) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            // The fourth and eighth notes of the bar jump up an octave. Each note lasts 0.21 s of
            // its 0.25 s slot, which leaves a gap before the next.
            int octave = (eighth % 4 == 3) ? 12 : 0;
            synth.bass(start + eighth * kBeat * 0.5, kBassRoots[chord] + octave, kBeat * 0.42);
        }
    }
    if (bar < 32) {
        static const int kPattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
        // The intro swells bar by bar: 0.25, 0.40, 0.55, 0.70, then 0.8 from bar 4 on.
        float gain = bar < 4 ? 0.25f + 0.15f * bar : 0.8f;
        for (int step = 0; step < 8; ++step) {
            // The second half of the bar repeats the climb an octave higher: in bar 0, step 0
            // plays 57 + 12 = 69 and step 4 plays 57 + 24 = 81.
            int midi = kChords[chord][kPattern[step]] + 12 + (step >= 4 ? 12 : 0);
            float pan = (step % 2 == 0) ? -0.5f : 0.5f;
            synth.pluck(start + step * kBeat * 0.5, midi, kBeat * 0.5, gain, pan);
        }
    }
}

void tuneForBar(SoundtrackSynth& synth, int bar, double start) {
    bool tune = inBars(bar, 12, 19) || inBars(bar, 24, 31);
    // One call lays down all four bars of the phrase, so only bars 12, 16, 24 and 28 get past this
    // test; without it the phrase would be stacked on itself in every bar.
    if (!tune || bar % 4 != 0) return;
    int octave = bar >= 24 ? 12 : 0;
    for (const Note& note : kTune) {
        synth.lead(start + note.beat * kBeat, note.midi + octave, note.length * kBeat * 0.95, 0.9f);
    }
}

}  // namespace

std::vector<float> SongScore::render() {
    SoundtrackSynth synth(kBars * kBar + kTailSeconds);
    for (int bar = 0; bar < kBars; ++bar) {
        double start = bar * kBar;
        drumsForBar(synth, bar, start);
        harmonyForBar(synth, bar, start);
        tuneForBar(synth, bar, start);
    }
    // The fade-out lasts as long as the tail, so it begins just as the last bar ends.
    return synth.mix(0.05, kTailSeconds);
}
