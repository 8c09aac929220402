// The soundtrack follows the preview's seeks and pauses: recorded with SDL's disk audio
// driver, the music stops while paused and goes on from the sought time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/OggTone.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RecordedSound.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"
#include "tests/app/PrivateDisplay.h"

namespace {

// Plays shows with generated tones in the preview and turns the recorded samples into a string,
// one letter per 50 ms, which the tests search like text. Keys drive the program and its window
// title tells when each has taken effect, so a test waits on the title before its next step. Two
// tests make no recording and check the error output instead: one with a soundtrack that cannot
// seek, one with an audio driver that does not exist.
const int kWait = 30;
const int kRate = kRecordedRate;
const double kLowHz = 441.0;
const double kHighHz = 1764.0;
const int kWindow = kRate / 20;  // 50 ms

// 'L' low tone, 'H' high tone, '.' silence, '?' anything else, one per 50 ms window.
std::string toneMap(const std::vector<int16_t>& samples) {
    std::string map;
    // Samples left over at the end, fewer than a whole window, are dropped.
    for (size_t from = 0; from + kWindow <= samples.size(); from += kWindow) {
        const SoundWindow window = measureWindow(samples, from, kWindow);
        // Silence is ruled out first, so pitch is judged only where there is sound. A tone may be
        // off by a tenth: low is 396.9 to 485.1 Hz and high 1587.6 to 1940.4 Hz. A window across a
        // change of tone may fit neither and give '?'.
        if (window.peak < 500) {
            map += '.';
        } else if (std::fabs(window.pitchHz - kLowHz) < 0.1 * kLowHz) {
            map += 'L';
        } else if (std::fabs(window.pitchHz - kHighHz) < 0.1 * kHighHz) {
            map += 'H';
        } else {
            map += '?';
        }
    }
    return map;
}

TEST(PreviewSoundTest, TheMusicHoldsWhilePausedAndGoesOnFromTheSoughtTime) {
    ShowFolder show;
    const std::string title = "sound-" + std::to_string(getpid());
    // A low tone up to 5 s, then a high one.
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/music.ogg"), 5.0, 12.0, kLowHz, kHighHz));
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 0, 0, 255)));
    ASSERT_TRUE(show.script("Header\ntitle = \"" + title +
                            "\"\nmusic = data/music.ogg\nbpm = 120\nEnd\n"
                            "Resources\npic = image data/pic.png\nEnd\n"
                            "Objects\nback = layer (pic)\nEnd\n"
                            "Script\n@0 enable back\nEnd\n"));
    const std::string recording = show.file("audio.raw");
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning());
    RunningProgram preview(VESK_PREVIEW, {"--at", "@1"}, show.path(),
                           {{"SDL_AUDIODRIVER", "disk"},
                            {"SDL_DISKAUDIOFILE", recording.c_str()},
                            {"DISPLAY", screen.name().c_str()}});
    PreviewWindow window(screen.name());
    ASSERT_TRUE(window.find(title + "  ", kWait)) << preview.err();
    ASSERT_TRUE(
        window.waitForTitle([](const std::string& l) { return statusTime(l) >= 1500; }, kWait));
    ASSERT_TRUE(window.pressKey("space"));
    ASSERT_TRUE(window.waitForTitle(statusIsPaused, kWait));
    usleep(500000);  // a stretch of silence in the recording
    // To 4.5 s, half a second before the high tone, one key at a time: a release and a
    // press of one key at the same instant look like a key held down.
    const struct {
        const char* key;
        long timeMs;
    } steps[] = {{"Home", 0}, {"Down", 2000}, {"Down", 4000}, {"Right", 4500}};
    // At 120 beats per minute Down goes on by a bar of 2 s and Right by a beat of 500 ms. Each
    // time is awaited before the next key, so no step is counted from an old position.
    for (const auto& step : steps) {
        ASSERT_TRUE(window.pressKey(step.key));
        ASSERT_TRUE(window.waitForTitle(
            [&](const std::string& l) { return statusTime(l) == step.timeMs; }, kWait))
            << window.title();
    }
    ASSERT_TRUE(window.pressKey("space"));
    ASSERT_TRUE(
        window.waitForTitle([](const std::string& l) { return statusTime(l) >= 6500; }, kWait));
    ASSERT_TRUE(window.pressKey("Escape"));
    ASSERT_EQ(preview.wait(kWait), 0) << preview.err();

    const std::string map = toneMap(leftChannel(recording));
    // Low while playing from 1 s, silent while paused, then low again for the half second
    // from 4.5 s to 5 s, then high.
    const size_t silence = map.find("....");
    ASSERT_NE(silence, std::string::npos) << map;
    EXPECT_NE(map.substr(0, silence).find("LLLL"), std::string::npos) << map;
    const size_t resumed = map.find_first_not_of('.', silence);
    ASSERT_NE(resumed, std::string::npos) << map;
    // Two high windows in a row mark the change, so a single stray one does not. Music resumed
    // from where it paused, near 1.5 s, would still be low after these 2 s of playing and give no
    // high tone at all.
    const size_t high = map.find("HH", resumed);
    ASSERT_NE(high, std::string::npos) << map;
    const std::string lowPart = map.substr(resumed, high - resumed);
    EXPECT_GE(lowPart.size(), 7u) << map;  // 0.5 s is ten windows; the edges may blur
    EXPECT_LE(lowPart.size(), 13u) << map;
    // Blurred windows are allowed in the low part, but a gap of silence or a stray high one is
    // not.
    EXPECT_EQ(lowPart.find_first_not_of("L?"), std::string::npos) << map;
    EXPECT_EQ(map.find('L', high), std::string::npos) << "low tone after the high one: " << map;
}

// A 16-bit mono PCM WAV file of a steady tone.
bool writeWav(const std::string& path, double seconds) {
    const uint32_t frames = static_cast<uint32_t>(seconds * kRate);
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the bytes as they lie in memory, so the header comes out right on a
    // little-endian machine, the order WAV uses.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's head make 36, and each mono frame adds 2.
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    for (uint32_t i = 0; i < frames; ++i) {
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * kLowHz / kRate))));
    }
    // A stream that failed to open or to write stays failed, so one check at the end covers the
    // steps before it.
    return static_cast<bool>(out);
}

TEST(PreviewSoundTest, ASoundtrackThatCannotSeekIsToldOnceAndPlaysOn) {
    ShowFolder show;
    const std::string title = "wav-" + std::to_string(getpid());
    // SDL_mixer plays WAV music but cannot set its position.
    ASSERT_TRUE(writeWav(show.file("data/tone.wav"), 20.0));
    ASSERT_TRUE(show.script("Header\ntitle = \"" + title +
                            "\"\nmusic = data/tone.wav\nEnd\n"
                            "Resources\nEnd\nObjects\nEnd\nScript\nEnd\n"));
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning());
    RunningProgram preview(VESK_PREVIEW, {}, show.path(),
                           {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", screen.name().c_str()}});
    PreviewWindow window(screen.name());
    ASSERT_TRUE(window.find(title + "  ", kWait)) << preview.err();
    // The show plays on between the keys, so its time may already be past the mark: hence at
    // least, not equal. Three seeks would bring out a note repeated for each.
    for (const long timeMs : {4000L, 8000L, 12000L}) {
        ASSERT_TRUE(window.pressKey("Down"));
        ASSERT_TRUE(window.waitForTitle(
            [&](const std::string& l) { return statusTime(l) >= timeMs; }, kWait))
            << window.title();
    }
    ASSERT_TRUE(window.pressKey("Escape"));
    ASSERT_EQ(preview.wait(kWait), 0) << preview.err();
    const std::vector<std::string> lines = engineLines(preview.err());
    ASSERT_EQ(lines.size(), 1u) << preview.err();
    EXPECT_EQ(lines[0].rfind("vesk-preview: cannot seek in the soundtrack data/tone.wav (", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[0].substr(lines[0].size() - 14), "); it plays on") << lines[0];
}

}  // namespace

namespace {

// events goes straight before the closing End, so each of its lines must end in a newline; it may
// be empty.
std::string musicShow(const std::string& title, const char* music, const char* events) {
    return "Header\ntitle = \"" + title + "\"\nmusic = " + music +
           "\nbpm = 120\nEnd\n"
           "Resources\npic = image data/pic.png\nEnd\n"
           "Objects\nback = layer (pic)\nEnd\n"
           "Script\n@0 enable back\n" +
           events + "End\n";
}

// The recording from the first stretch of silence ("....") after the first sound on, or ""
// without one.
std::string afterFirstSilence(const std::string& map) {
    // The silence before the music starts must not count as the pause: '..LLLL.....' gives its
    // last five windows.
    const size_t sound = map.find_first_not_of('.');
    if (sound == std::string::npos) return std::string();
    const size_t silence = map.find("....", sound);
    return silence == std::string::npos ? std::string() : map.substr(silence);
}

// A test writes its script, calls start, works the window and ends with quitAndListen, which gives
// the tone map. Members are built in the order they are declared, so show must stand before
// recording and screen before window; preview comes last and so is destroyed first, while the
// folder and display it uses still exist.
class PreviewMusicTest : public testing::Test {
protected:
    void SetUp() override {
        title = "music-" + std::to_string(getpid());
        ASSERT_TRUE(screen.isRunning());
        ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 0, 0, 255)));
        // Both halves have the same pitch, so each file is one steady tone, and its letter in the
        // map tells which file was playing.
        ASSERT_TRUE(writeTwoToneOgg(show.file("data/low.ogg"), 12.0, 12.0, kLowHz, kLowHz));
        ASSERT_TRUE(writeTwoToneOgg(show.file("data/high.ogg"), 12.0, 12.0, kHighHz, kHighHz));
    }

    void start(const char* at) {
        preview = std::make_unique<RunningProgram>(
            VESK_PREVIEW, std::vector<std::string>{"--at", at}, show.path(),
            std::vector<std::pair<std::string, const char*>>{
                {"SDL_AUDIODRIVER", "disk"},
                {"SDL_DISKAUDIOFILE", recording.c_str()},
                {"DISPLAY", screen.name().c_str()}});
        ASSERT_TRUE(window.find(title + "  ", kWait)) << preview->err();
    }

    std::string quitAndListen() {
        // The program must have ended before its recording is read. These are EXPECT, as a
        // function that returns a value cannot use ASSERT.
        EXPECT_TRUE(window.pressKey("Escape"));
        EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
        return toneMap(leftChannel(recording));
    }

    ShowFolder show;
    std::string title;
    const std::string recording = show.file("audio.raw");
    PrivateDisplay screen;
    PreviewWindow window{screen.name()};
    std::unique_ptr<RunningProgram> preview;
};

// Playback pauses on the show's end, and the soundtrack with it.
TEST_F(PreviewMusicTest, TheMusicStopsWithThePictureAtTheShowsEnd) {
    // The music lasts 12 s and the show ends at 2 s, so silence after that comes from the pause
    // and not from the end of the tune.
    ASSERT_TRUE(show.script(musicShow(title, "data/low.ogg", "@2 end\n")));
    start("@1");
    ASSERT_TRUE(window.waitForTitle(statusIsPaused, kWait)) << window.title();
    EXPECT_EQ(statusTime(window.title()), 2000);
    // About 30 windows of further recording, of which ten must be there: a map that merely broke
    // off at the end would prove nothing.
    usleep(1500000);
    const std::string map = quitAndListen();
    EXPECT_NE(map.find("LLLL"), std::string::npos) << map;
    const std::string after = afterFirstSilence(map);
    EXPECT_GE(after.size(), 10u) << "no silence after the end: " << map;
    EXPECT_EQ(after.find_first_not_of('.'), std::string::npos) << "music after the end: " << map;
}

// A reading that brings other music while paused loads it paused: nothing sounds until play.
TEST_F(PreviewMusicTest, NewMusicReadWhilePausedStaysSilent) {
    ASSERT_TRUE(show.script(musicShow(title, "data/low.ogg", "")));
    start("@1");
    ASSERT_TRUE(
        window.waitForTitle([](const std::string& l) { return statusTime(l) >= 1500; }, kWait));
    ASSERT_TRUE(window.pressKey("space"));
    ASSERT_TRUE(window.waitForTitle(statusIsPaused, kWait));
    // Leaves about six silent windows before the new script is saved, so the part checked below
    // begins before the reload and takes in whatever the new music might sound.
    usleep(300000);
    ASSERT_TRUE(show.script(musicShow(title + " again", "data/high.ogg", "")));
    ASSERT_TRUE(window.waitForTitle(
        [&](const std::string& l) { return l.rfind(title + " again  ", 0) == 0; }, kWait))
        << window.title();
    EXPECT_TRUE(statusIsPaused(window.title()));
    usleep(1500000);
    const std::string map = quitAndListen();
    EXPECT_NE(map.find("LLLL"), std::string::npos) << map;
    const std::string after = afterFirstSilence(map);
    EXPECT_GE(after.size(), 10u) << map;
    EXPECT_EQ(after.find_first_not_of('.'), std::string::npos) << "sound while paused: " << map;
}

}  // namespace

// With no sound device every reading that tries the music says why in SDL's present words,
// not in those of the last thing that failed before (a picture that did not load).
TEST(PreviewNoSoundDeviceTest, EveryReadingGivesThePresentReason) {
    ShowFolder show;
    const std::string title = "silent-" + std::to_string(getpid());
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/music.ogg"), 1.0, 2.0, kLowHz, kHighHz));
    // The missing picture is meant: it leaves an image error behind that the second reading must
    // not give as its reason for the sound. The name differs per reading, so the title shows which
    // one is in place.
    const auto script = [](const std::string& name) {
        return "Header\ntitle = \"" + name +
               "\"\nmusic = data/music.ogg\nEnd\nResources\ngone = image data/gone.png\nEnd\n"
               "Objects\nEnd\nScript\nEnd\n";
    };
    ASSERT_TRUE(show.script(script(title)));
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning());
    RunningProgram preview(
        VESK_PREVIEW, {}, show.path(),
        {{"SDL_AUDIODRIVER", "nosuchdriver"}, {"DISPLAY", screen.name().c_str()}});
    PreviewWindow window(screen.name());
    // An SDL that starts without sound goes on with the test; one that refuses must say so before
    // the test is skipped.
    if (!window.find(title + "  ", kWait)) {
        // SDL over SDL2 refuses to start at all without its audio driver.
        ASSERT_NE(preview.err().find("Unable to init SDL: "), std::string::npos) << preview.err();
        GTEST_SKIP() << "this SDL does not start without a sound device";
    }
    ASSERT_TRUE(show.script(script(title + "-again")));
    ASSERT_TRUE(window.waitForTitle(
        [&](const std::string& line) { return line.rfind(title + "-again  ", 0) == 0; }, kWait))
        << window.title();
    ASSERT_TRUE(window.pressKey("Escape"));
    ASSERT_EQ(preview.wait(kWait), 0) << preview.err();
    std::vector<std::string> reasons;
    for (const std::string& line : engineLines(preview.err())) {
        if (line.rfind("Unable to open audio: ", 0) == 0) reasons.push_back(line);
    }
    // One reason from the start and one from the reload; each must have words after the prefix and
    // not name the picture.
    ASSERT_EQ(reasons.size(), 2u) << preview.err();
    for (const std::string& line : reasons) {
        EXPECT_EQ(line.find("gone.png"), std::string::npos) << line;
        EXPECT_GT(line.size(), std::string("Unable to open audio: ").size()) << line;
    }
}
