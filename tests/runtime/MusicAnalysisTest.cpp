// The soundtrack's analysis, against sound the test makes: where a tone or a burst
// starts and stops, which bands light up, how loud each reads against its loudest
// moment, silence, the spectrum, and both file formats.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "runtime/MusicAnalyser.h"
#include "runtime/MusicLevels.h"
#include "tests/app/TestSound.h"
#include "tests/support/GlWindow.h"

namespace {

// Short of the analysis window's reach (12 ms) on either side of a change, and past the
// attack after one.
const uint32_t kBeforeMs = 15;
const uint32_t kAttackMs = 50;
// Once a sound stops, its level falls within this time to below kQuiet.
const uint32_t kReleaseMs = 600;
const float kQuiet = 0.05f;
const float kLoud = 0.9f;

struct Stretch {
    uint32_t fromMs;
    uint32_t toMs;  // inclusive
};

float highest(const MusicLevels& levels, MusicBand band, Stretch stretch) {
    float value = 0.0f;
    for (uint32_t t = stretch.fromMs; t <= stretch.toMs; t += 5) {
        value = std::max(value, levels.levelAt(band, t));
    }
    return value;
}

float lowest(const MusicLevels& levels, MusicBand band, Stretch stretch) {
    float value = 1.0f;
    for (uint32_t t = stretch.fromMs; t <= stretch.toMs; t += 5) {
        value = std::min(value, levels.levelAt(band, t));
    }
    return value;
}

// A band that sounds from onMs to offMs (in a 6 s track) and another that never does.
struct SoundCase {
    const char* name;
    double hz;
    MusicBand sounding;
    MusicBand silent;
    uint32_t onMs;
    uint32_t offMs;
    bool wav;  // written as WAV instead of Ogg Vorbis
};

const SoundCase kSoundCases[] = {
    {"bass tone from 2 s", 60.0, MusicBand::Bass, MusicBand::Treble, 2000, 6000, false},
    {"treble burst from 2 s to 3 s", 5000.0, MusicBand::Treble, MusicBand::Bass, 2000, 3000,
     false},
    {"mid tone as WAV", 800.0, MusicBand::Mid, MusicBand::Bass, 1000, 4000, true},
};

MusicLevels analysedFile(const TempDir& dir, const TestSound& sound, bool wav) {
    const std::string path = dir.file(wav ? "sound.wav" : "sound.ogg");
    EXPECT_TRUE(wav ? sound.writeWav(path) : sound.writeOgg(path));
    auto analysis = std::make_shared<MusicAnalysis>();
    std::string error;
    EXPECT_TRUE(MusicAnalyser::analyseFile(path, *analysis, error)) << error;
    EXPECT_EQ(analysis->file, path);
    MusicLevels levels;
    levels.assign(analysis);
    return levels;
}

}  // namespace

TEST(MusicAnalysisTest, ABandRisesWithinTheAttackWhereItsSoundStartsAndOthersStayDark) {
    const uint32_t kTrackMs = 6000;
    for (const SoundCase& c : kSoundCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TestSound sound(kTrackMs / 1000.0);
        sound.addTone(c.hz, 0.5, c.onMs / 1000.0, c.offMs / 1000.0);
        const MusicLevels levels = analysedFile(dir, sound, c.wav);
        const Stretch before{0, c.onMs - kBeforeMs};
        const Stretch during{c.onMs + kAttackMs, c.offMs - kBeforeMs};
        EXPECT_LT(highest(levels, c.sounding, before), kQuiet);
        EXPECT_GT(lowest(levels, c.sounding, during), kLoud);
        EXPECT_GT(lowest(levels, MusicBand::Level, during), kLoud);
        EXPECT_LT(highest(levels, c.silent, Stretch{0, kTrackMs}), kQuiet);
        if (c.offMs + kReleaseMs < kTrackMs) {
            EXPECT_LT(highest(levels, c.sounding, Stretch{c.offMs + kReleaseMs, kTrackMs}),
                      kQuiet);
        }
        // Past the end of the music everything is silent.
        EXPECT_EQ(levels.levelAt(c.sounding, kTrackMs + 100), 0.0f);
    }
}

// One tone at two loudnesses, 2 s each: a band reads 1 at its loudest moment in the whole
// track, so the quieter half reads the ratio of the amplitudes, whichever comes first.
struct LoudnessCase {
    const char* name;
    double hz;
    MusicBand band;
    double firstAmplitude;
    double secondAmplitude;
    float firstLevel;
    float secondLevel;
    bool wav;
};

const LoudnessCase kLoudnessCases[] = {
    {"bass at a quarter, then at a half", 60.0, MusicBand::Bass, 0.25, 0.5, 0.5f, 1.0f, false},
    {"level of the same bass", 60.0, MusicBand::Level, 0.25, 0.5, 0.5f, 1.0f, false},
    {"mid at a half, then at a quarter", 800.0, MusicBand::Mid, 0.5, 0.25, 1.0f, 0.5f, false},
    {"treble at a tenth, then at four tenths", 5000.0, MusicBand::Treble, 0.1, 0.4, 0.25f, 1.0f,
     false},
    {"bass at a fifth, then at four fifths, as WAV", 60.0, MusicBand::Bass, 0.2, 0.8, 0.25f, 1.0f,
     true},
};

TEST(MusicAnalysisTest, ABandReadsOneAtItsLoudestMomentAndTheRatioToItElsewhere) {
    const uint32_t kHalfMs = 2000;
    // A tone wavers a little with its phase against the window, and through the codec.
    const float kWaver = 0.03f;
    for (const LoudnessCase& c : kLoudnessCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TestSound sound(2 * kHalfMs / 1000.0);
        sound.addTone(c.hz, c.firstAmplitude, 0.0, kHalfMs / 1000.0);
        sound.addTone(c.hz, c.secondAmplitude, kHalfMs / 1000.0, 2 * kHalfMs / 1000.0);
        const MusicLevels levels = analysedFile(dir, sound, c.wav);
        // Settled: past the attack, and past the release where the loud half came first.
        const Stretch first{300, kHalfMs - kBeforeMs};
        const Stretch second{kHalfMs + kReleaseMs, 2 * kHalfMs - kBeforeMs};
        EXPECT_NEAR(lowest(levels, c.band, first), c.firstLevel, kWaver);
        EXPECT_NEAR(highest(levels, c.band, first), c.firstLevel, kWaver);
        EXPECT_NEAR(lowest(levels, c.band, second), c.secondLevel, kWaver);
        EXPECT_NEAR(highest(levels, c.band, second), c.secondLevel, kWaver);
        float loudest = 0.0f;
        for (uint32_t t = 0; t <= 2 * kHalfMs + 100; t += MusicAnalysis::kStepMs) {
            loudest = std::max(loudest, levels.levelAt(c.band, t));
        }
        EXPECT_EQ(loudest, 1.0f);
    }
}

TEST(MusicAnalysisTest, SilenceReadsZeroEverywhere) {
    TempDir dir;
    const MusicLevels levels = analysedFile(dir, TestSound(3.0), false);
    float bins[MusicAnalysis::kSpectrumBins];
    for (uint32_t t = 0; t <= 3000; t += 7) {
        for (int32_t b = 0; b < kMusicBandCount; ++b) {
            ASSERT_EQ(levels.levelAt(static_cast<MusicBand>(b), t), 0.0f) << t;
        }
        levels.spectrumAt(t, bins);
        ASSERT_EQ(*std::max_element(bins, bins + MusicAnalysis::kSpectrumBins), 0.0f) << t;
    }
}

TEST(MusicAnalysisTest, NoAnalysisReadsZero) {
    const MusicLevels levels;
    EXPECT_EQ(levels.levelAt(MusicBand::Bass, 1234), 0.0f);
    float bins[MusicAnalysis::kSpectrumBins];
    bins[7] = 1.0f;
    levels.spectrumAt(1234, bins);
    EXPECT_EQ(bins[7], 0.0f);
}

// A 5 kHz tone lies at bin 5000 / (44100 / 1024), about 116; a full-scale sine reads
// about 1 there (this one is at half scale).
TEST(MusicAnalysisTest, TheSpectrumPeaksAtTheTonesBin) {
    TestSound sound(2.0);
    sound.addTone(5000.0, 0.5, 0.0, 2.0);
    auto analysis = std::make_shared<MusicAnalysis>();
    MusicAnalyser::analyse(sound.decoded(), *analysis);
    MusicLevels levels;
    levels.assign(analysis);
    float bins[MusicAnalysis::kSpectrumBins];
    levels.spectrumAt(1005, bins);
    const float* peak = std::max_element(bins, bins + MusicAnalysis::kSpectrumBins);
    EXPECT_EQ(peak - bins, 116);
    EXPECT_NEAR(*peak, 0.5f, 0.1f);
    EXPECT_LT(bins[20], 0.001f);
}

// Between the steps of 10 ms a level lies on the line between them, whatever was read
// before: the value is a function of the time alone.
TEST(MusicAnalysisTest, LevelsBetweenStepsLieOnTheLineBetweenThem) {
    auto analysis = std::make_shared<MusicAnalysis>();
    analysis->stepCount = 3;
    analysis->levels[static_cast<int32_t>(MusicBand::Mid)] = {0.0f, 1.0f, 0.5f};
    for (auto& band : analysis->levels) band.resize(3, 0.0f);
    analysis->spectrum.assign(3 * MusicAnalysis::kSpectrumBins, 0);
    MusicLevels levels;
    levels.assign(analysis);
    const struct {
        uint32_t timeMs;
        float value;
    } kSamples[] = {{15, 0.75f}, {25, 0.25f}, {0, 0.0f}, {4, 0.4f}, {10, 1.0f}, {20, 0.5f}, {29, 0.05f},
                    {30, 0.0f},  {4, 0.4f}};
    for (const auto& sample : kSamples) {
        EXPECT_FLOAT_EQ(levels.levelAt(MusicBand::Mid, sample.timeMs), sample.value)
            << sample.timeMs;
    }
}

TEST(MusicAnalysisTest, AFileThatIsNoSoundtrackIsRefusedWithItsReason) {
    TempDir dir;
    const std::string text = dir.file("notes.txt");
    { std::ofstream(text) << "not a sound"; }
    // A named pipe would hold the open until a writer came, a device would be read for ever.
    const std::string pipe = dir.file("pipe.ogg");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const std::string notAFile = " is not a regular file (a named pipe or a device)";
    const struct {
        std::string file;
        std::string error;
    } kCases[] = {{text, text + " is neither Ogg Vorbis nor WAV"},
                  {dir.file("missing.ogg"), "cannot open " + dir.file("missing.ogg")},
                  {pipe, pipe + notAFile},
                  {"/dev/zero", "/dev/zero" + notAFile}};
    for (const auto& c : kCases) {
        MusicAnalysis analysis;
        std::string error;
        EXPECT_FALSE(MusicAnalyser::analyseFile(c.file, analysis, error));
        EXPECT_EQ(error, c.error);
    }
}

// A steady tone at the centre of bin 4 reads its amplitude in decibels in the channel's
// row once the slow follower has caught up: -100 dB as 0 to -30 dB as 255, floored.
TEST(MusicAnalysisTest, ShaderRowsGiveTheTonesDecibels) {
    constexpr double kBinHz = TestSound::kRate / 1024.0;
    const struct {
        double amplitude;
        int byte;
    } kCases[] = {{0.5, 255}, {0.01, 218}, {0.001, 145}, {0.0001, 72}, {0.0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.amplitude);
        TestSound sound(3.0);
        if (c.amplitude > 0.0) sound.addTone(4 * kBinHz, c.amplitude, 0.0, 3.0);
        auto analysis = std::make_shared<MusicAnalysis>();
        analysis->withShaderRows = true;
        MusicAnalyser::analyse(sound.decoded(), *analysis);
        MusicLevels levels;
        levels.assign(analysis);
        MusicRows rows;
        levels.rowsAt(2500, rows);
        EXPECT_EQ(rows.channel[4], c.byte);
        // Kept in steps of 1 / 65535.
        EXPECT_NEAR(rows.spectrum[4], c.amplitude, c.amplitude * 0.02 + 1.0 / 65535);
        EXPECT_NEAR(rows.smoothed[4], c.amplitude, c.amplitude * 0.02 + 1.0 / 65535);
    }
}

// The running sums grow by the smoothed value a step at every step, also across the
// steps where the analysis keeps a sum, and hold their last value after the music.
TEST(MusicAnalysisTest, RunningSumsOnlyGrowAndHoldAfterTheEnd) {
    TestSound sound(3.0);
    sound.addTone(1000.0, 0.5, 0.5, 3.0);
    auto analysis = std::make_shared<MusicAnalysis>();
    analysis->withShaderRows = true;
    MusicAnalyser::analyse(sound.decoded(), *analysis);
    MusicLevels levels;
    levels.assign(analysis);
    const int bin = static_cast<int>(1000.0 / (TestSound::kRate / 1024.0) + 0.5);
    MusicRows rows;
    float before = 0.0f;
    for (uint32_t t = 0; t <= 3200; t += 5) {
        levels.rowsAt(t, rows);
        ASSERT_GE(rows.integrated[bin], before) << t;
        // Sixty values a second of the smoothed value, never more than the step could add.
        ASSERT_LE(rows.integrated[bin] - before, 0.5f * 0.6f * 0.5f + 1e-4f) << t;
        before = rows.integrated[bin];
    }
    // About 0.6 x 100 steps a second x 0.5 over most of 2.5 s.
    EXPECT_GT(before, 50.0f);
    levels.rowsAt(9000, rows);
    EXPECT_EQ(rows.integrated[bin], before);
    EXPECT_EQ(rows.spectrum[bin], 0.0f);
    EXPECT_EQ(rows.channel[MusicRows::kBins + 7], 128);  // the waveform is silence
}

// An analysis made for the script's levels alone keeps no rows: shaders read silence.
TEST(MusicAnalysisTest, AnAnalysisForLevelsAloneGivesShadersSilence) {
    TestSound sound(2.0);
    sound.addTone(1000.0, 0.5, 0.0, 2.0);
    auto analysis = std::make_shared<MusicAnalysis>();
    MusicAnalyser::analyse(sound.decoded(), *analysis);
    EXPECT_TRUE(analysis->smoothed.empty());
    EXPECT_TRUE(analysis->samples.empty());
    MusicLevels levels;
    levels.assign(analysis);
    MusicRows rows;
    levels.rowsAt(1000, rows);
    EXPECT_EQ(*std::max_element(rows.spectrum, rows.spectrum + MusicRows::kBins), 0.0f);
    EXPECT_EQ(rows.channel[MusicRows::kBins], 128);
}
