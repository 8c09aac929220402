// The engine's soundtrack, recorded with SDL's disk audio driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "tests/app/OggTone.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RecordedSound.h"
#include "tests/app/ShowFolder.h"

namespace {

const int kRate = kRecordedRate;
const double kLowHz = 441.0;
const double kHighHz = 1764.0;
const int kWindow = kRate / 20;  // 50 ms

// Pitch of a window from its zero crossings; 0 for silence.
double pitchOf(const std::vector<int16_t>& samples, size_t from) {
    const SoundWindow window = measureWindow(samples, from, kWindow);
    return window.peak < 1000 ? 0.0 : window.pitchHz;
}

// Plays a show of one layer with data/music.ogg (already written) and the given Script
// block events, recording its sound with the disk driver; gives the left channel.
std::vector<int16_t> recordShow(const ShowFolder& show, const std::string& events) {
    const std::vector<int16_t> none;
    EXPECT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 0, 0, 255)));
    EXPECT_TRUE(
        show.script("Header\nmusic = data/music.ogg\nEnd\n"
                    "Resources\npic = image data/pic.png\nEnd\n"
                    "Objects\nback = layer (pic)\nEnd\n"
                    "Script\n@0 enable back\n" +
                    events + "End\n"));
    const std::string recording = show.file("audio.raw");
    const ProcessResult run =
        runProgram(VESK_ENGINE, {}, show.path(),
                   {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", recording.c_str()}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(engineLines(run.err).empty()) << run.err;
    return run.status == 0 ? leftChannel(recording) : none;
}

bool isPitch(double pitch, double hz) {
    return std::fabs(pitch - hz) < 0.1 * hz;
}

TEST(SoundtrackTest, AShowStartingAtFiveSecondsIsHeardFromFiveSecondsOn) {
    ShowFolder show;
    // Five seconds of a quiet low tone, then a loud high one: a soundtrack started at
    // its beginning would be heard low.
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/music.ogg"), 5.0, 8.0, kLowHz, kHighHz));
    const std::vector<int16_t> left = recordShow(show, "@5 start\n@6.5 end\n");
    int low = 0, high = 0, other = 0;
    for (size_t from = 0; from + kWindow <= left.size(); from += kWindow) {
        const double pitch = pitchOf(left, from);
        if (pitch == 0.0) continue;
        if (isPitch(pitch, kHighHz)) {
            ++high;
        } else if (isPitch(pitch, kLowHz)) {
            ++low;
        } else {
            ++other;
        }
    }
    // Playback starts, then rewinds and seeks; at most the mixer's one chunk (93 ms)
    // may slip out from the beginning in between.
    EXPECT_GE(high, 4) << "recorded " << left.size() << " frames";
    EXPECT_LE(low, 2);
    EXPECT_LE(other, 2);
}

// The offset keeps its fraction of a second: started at 4.5 s, the tone that changes at
// 5.0 s changes half a second after the sound begins, not a whole one (offset cut to
// whole seconds) and not at once (rounded up).
TEST(SoundtrackTest, AStartOffsetKeepsItsFractionOfASecond) {
    ShowFolder show;
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/music.ogg"), 5.0, 8.0, kLowHz, kHighHz));
    const std::vector<int16_t> left = recordShow(show, "@4.5 start\n@6.5 end\n");
    long firstSound = -1, firstHigh = -1;
    for (size_t from = 0; from + kWindow <= left.size() && firstHigh < 0; from += kWindow) {
        const double pitch = pitchOf(left, from);
        if (pitch != 0.0 && firstSound < 0) firstSound = static_cast<long>(from);
        if (isPitch(pitch, kHighHz)) firstHigh = static_cast<long>(from);
    }
    ASSERT_GE(firstSound, 0) << "no sound in " << left.size() << " frames";
    ASSERT_GT(firstHigh, firstSound) << "no high tone after the start";
    // Playback starts, then rewinds and seeks, so one mixer chunk (93 ms) of the music's
    // beginning may come first; the windows are 50 ms.
    const double lowSeconds = static_cast<double>(firstHigh - firstSound) / kRate;
    EXPECT_GT(lowSeconds, 0.35);
    EXPECT_LT(lowSeconds, 0.8);
}

}  // namespace
