// What the preview does with a show's soundtrack: one analysis kept over readings that
// leave the music file as it was, a new one when it changes, and the levels' bars under
// the H overlay's line.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/app/TestSound.h"
#include "tests/support/GlWindow.h"
#include "tools/vesk-preview/Overlay.h"
#include "tools/vesk-preview/OverlayFont.h"
#include "tools/vesk-preview/PreviewShow.h"

namespace {

// Tests the preview's classes inside the test process, without starting the program. PreviewShow
// reads a show from paths relative to the current directory, so the fixture moves into a temporary
// folder and the helpers write their files there. The first test loads the show three times and
// tells a kept analysis from a new one by its address and its levels; the second draws made-up
// levels with Overlay and reads the pixels back.
const char kScript[] =
    "Header\nmusic = data/music.ogg\nEnd\n"
    "Resources\nwhite = image (data/white.png)\nEnd\n"
    "Objects\nflash = layer (white)\nEnd\n"
    "Script\n@0 enable flash\n@0 flash.blending = 1\n"
    "@0 flash.alpha = 0 to 1 by bass until @3\n@3 end\nEnd\n";

class PreviewMusicTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.open()) << window.error();
        std::filesystem::create_directories(dir.file("data"));
        ASSERT_TRUE(writePng(dir.file("data/white.png"), solidPicture(4, 4, 255, 255, 255)));
        // The old directory has to be noted before chdir, since TearDown goes back to it.
        ASSERT_TRUE(getcwd(previous, sizeof previous) != nullptr);
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
    }
    // Runs before the members are destroyed, so the process has left the folder while dir still
    // exists.
    void TearDown() override { EXPECT_EQ(chdir(previous), 0); }

    // Replaces the whole file. The stream is a temporary, closed at the end of the statement, so
    // the text is on disk before the next load.
    static void writeScript(const std::string& text) { std::ofstream("data/script.txt") << text; }
    // The pitch chooses the band that fills: the test expects 60 Hz in the bass and 5000 Hz in the
    // treble.
    static void writeMusic(double toneHz) {
        TestSound sound(3.0);
        sound.addTone(toneHz, 0.5, 1.0, 3.0);
        ASSERT_TRUE(sound.writeOgg("data/music.ogg"));
    }

    GlWindow window;
    TempDir dir;
    char previous[4096] = {};
};

TEST_F(PreviewMusicTest, AReadingThatLeftTheMusicAsItWasKeepsItsAnalysis) {
    writeMusic(60.0);
    writeScript(kScript);
    PreviewShow show;
    ASSERT_TRUE(show.load());
    const MusicAnalysis* first = show.musicAnalysis();
    ASSERT_NE(first, nullptr);
    float levels[kMusicBandCount];
    show.levelsAt(2000, levels);
    EXPECT_GT(levels[static_cast<int32_t>(MusicBand::Bass)], 0.9f);

    // Only the script changes here, so the same address must come back.
    writeScript(std::string(kScript) + "// edited\n");
    ASSERT_TRUE(show.load());
    EXPECT_EQ(show.musicAnalysis(), first);

    // A treble tone in its place: analysed again.
    writeMusic(5000.0);
    ASSERT_TRUE(show.load());
    EXPECT_NE(show.musicAnalysis(), nullptr);
    EXPECT_NE(show.musicAnalysis(), first);
    show.levelsAt(2000, levels);
    EXPECT_LT(levels[static_cast<int32_t>(MusicBand::Bass)], 0.1f);
    EXPECT_GT(levels[static_cast<int32_t>(MusicBand::Treble)], 0.9f);
}

// Each level's bar starts at the same column and is as long as its value says.
TEST_F(PreviewMusicTest, TheOverlayShowsEachLevelAsABarOfItsLength) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const float levels[kMusicBandCount] = {1.0f, 0.0f, 0.5f, 0.25f};
    Overlay::draw("0:00.000", levels, GlWindow::kWidth, GlWindow::kHeight);
    // The bars begin after the margin and a space of seven scaled characters.
    const int barLeft = Overlay::kMargin + 7 * OverlayFont::kAdvance * Overlay::kScale;
    for (int32_t b = 0; b < kMusicBandCount; ++b) {
        SCOPED_TRACE(kMusicBandNames[b]);
        const int middle = Overlay::bandHeight() + b * Overlay::rowHeight() + Overlay::rowHeight() / 2;
        // OpenGL counts rows from the bottom, while the overlay's are counted from the top.
        const int y = GlWindow::kHeight - 1 - middle;
        const int length = static_cast<int>(levels[b] * Overlay::kBarLength);
        // Two pixels to either side of the bar's end leave room for rounding.
        const Rgb inside = readPixel(barLeft + length - 2, y);
        const Rgb beyond = readPixel(barLeft + length + 2, y);
        // At level 0 the inner point would lie left of where bars begin, so only the dark one
        // beyond is checked.
        if (length > 0) {
            EXPECT_GT(inside.r + inside.g + inside.b, 300) << describe(inside);
        }
        EXPECT_LT(beyond.r + beyond.g + beyond.b, 30) << describe(beyond);
    }
}

}  // namespace
