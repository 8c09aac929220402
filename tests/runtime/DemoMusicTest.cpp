// A layer whose alpha follows the soundtrack's bass, read back from the frames: bright on
// the kicks, dark between them, and in step with the music when the show starts late.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/HeaderKey.h"
#include "runtime/MusicBand.h"
#include "tests/app/TestSound.h"
#include "tests/runtime/DemoScene.h"

namespace {

const uint32_t kTrackMs = 4000;

class DemoMusicTest : public DemoScene {
protected:
    // A white layer, alpha-blended over black, whose alpha follows bass from 0 to 1 all
    // through the track.
    void flashOnBass(const TestSound& sound, uint32_t startMs) {
        const std::string music = dir.file("music.ogg");
        ASSERT_TRUE(sound.writeOgg(music));
        demo.setHeaderValue(HeaderKey::Music, music);
        image("white", solidPicture(16, 16, 255, 255, 255));
        layer("flash", {"white"});
        enable("flash", 0);
        set("flash", "blending", 1.0f);
        ASSERT_TRUE(demo.followLevel("flash", "alpha", 0, kTrackMs, 0.0f, 1.0f, MusicBand::Bass));
        demo.setStartTime(startMs);
        demo.analyseMusic();
        ASSERT_TRUE(demo.musicLevels().analysis() != nullptr);
    }

    int brightnessAt(uint32_t timeMs) {
        frame(timeMs);
        return at(400, 300).r;
    }
};

TEST_F(DemoMusicTest, ALayerFlashesOnTheKicksAndDarkensBetweenThem) {
    TestSound sound(kTrackMs / 1000.0);
    sound.addKicks(0.5, 0.5);
    flashOnBass(sound, 0);
    for (uint32_t kickMs = 1000; kickMs < kTrackMs; kickMs += 1000) {
        SCOPED_TRACE(kickMs);
        EXPECT_GT(brightnessAt(kickMs + 30), 200);
        EXPECT_LT(brightnessAt(kickMs + 400), 40);
    }
}

// A shader has the soundtrack analysed only when its compiled program reads a level: a
// name the file uses for something of its own reads nothing.
TEST_F(DemoMusicTest, AShaderHasTheSoundtrackAnalysedOnlyWhenItReadsALevel) {
    const struct {
        const char* name;
        const char* shader;
        bool analysed;
    } cases[] = {
        {"a level", "void mainImage(out vec4 c, in vec2 p) { c = vec4(bass); }\n", true},
        {"a local named like a level",
         "void mainImage(out vec4 c, in vec2 p) { float level = 0.5; c = vec4(level); }\n", false},
        {"its own function named like a level",
         "float mid(vec2 p) { return p.x; }\n"
         "void mainImage(out vec4 c, in vec2 p) { c = vec4(mid(p)); }\n",
         false},
    };
    TestSound sound(1.0);
    sound.addTone(60.0, 0.5, 0.0, 1.0);
    const std::string music = dir.file("music.ogg");
    ASSERT_TRUE(sound.writeOgg(music));
    for (const auto& c : cases) {
        const std::string file = dir.file("s.frag");
        std::ofstream(file) << c.shader;
        Demo show;
        show.setHeaderValue(HeaderKey::Music, music);
        const char* argv[] = {file.c_str()};
        ASSERT_TRUE(show.declareObject("s", "shader", 1, argv)) << c.name;
        show.analyseMusic();
        EXPECT_EQ(show.musicLevels().analysis() != nullptr, c.analysed) << c.name;
    }
}

struct LateStart {
    uint32_t startMs;
    bool bright;
};

class DemoMusicStart : public DemoMusicTest, public testing::WithParamInterface<LateStart> {};

// The music plays from the show's start time on, so the first frame of a show that starts
// at 3 s shows the music 3 s in: here a tone that starts at 2 s.
TEST_P(DemoMusicStart, TheFirstFrameShowsTheMusicAtTheStartTime) {
    TestSound sound(kTrackMs / 1000.0);
    sound.addTone(60.0, 0.5, 2.0, kTrackMs / 1000.0);
    flashOnBass(sound, GetParam().startMs);
    const int first = brightnessAt(GetParam().startMs);
    if (GetParam().bright) {
        EXPECT_GT(first, 200);
    } else {
        EXPECT_LT(first, 40);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, DemoMusicStart,
                         testing::Values(LateStart{3000, true}, LateStart{1000, false}));

}  // namespace
