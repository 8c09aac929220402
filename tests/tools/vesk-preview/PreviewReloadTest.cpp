// The preview reads the show again when a file of it is saved, however the editor saves,
// and goes on at the same show time; a broken edit is reported where vesk reports it and
// the last good show plays on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"
#include "tests/app/PrivateDisplay.h"

namespace {

const int kWait = 30;

std::string script(const std::string& title, const std::string& colour) {
    return "Header\ntitle = \"" + title +
           "\"\nEnd\n"
           "Resources\npicture = image data/picture.png\nEnd\n"
           "Objects\nback = layer (picture)\nfront = layer (picture)\nEnd\n"
           "Script\n@0 enable (back front)\n@0 front.zoom = 25\n" +
           colour +
           "@0 back.zoom = 100 to 50 in @10\n"
           "End\n";
}

class PreviewReloadTest : public testing::Test {
protected:
    void SetUp() override {
        title = "reload-" + std::to_string(getpid());
        ASSERT_TRUE(screen.isRunning());
        ASSERT_TRUE(show.picture("data/picture.png", solidPicture(8, 8, 255, 255, 255)));
        ASSERT_TRUE(show.script(script(title, "@0 front.r = 1\n@0 front.g = 0\n@0 front.b = 0\n")));
        preview = std::make_unique<RunningProgram>(
            VESK_PREVIEW, std::vector<std::string>{"--at", "@2.5"}, show.path(),
            std::vector<std::pair<std::string, const char*>>{{"SDL_AUDIODRIVER", "dummy"},
                                                             {"DISPLAY", screen.name().c_str()}});
        ASSERT_TRUE(window.find(title + "  ", kWait)) << preview->err();
        ASSERT_TRUE(window.pressKey("space"));
        ASSERT_TRUE(window.waitForTitle(statusIsPaused, kWait));
        pausedAt = statusTime(window.title());
    }

    // The centre (the front layer) and a corner (the back layer, white or black).
    Rgb pixel(int x, int y) {
        int rgb[3];
        window.pixel(x, y, rgb);
        return Rgb{rgb[0], rgb[1], rgb[2]};
    }

    // Waits until the centre shows the colour.
    bool centreBecomes(const Rgb& colour) {
        for (int tries = 0; tries < kWait * 10; ++tries) {
            if (near(pixel(400, 300), colour, 2)) return true;
            usleep(100000);
        }
        return false;
    }

    void saveInPlace(const std::string& colour) {
        // Editors write files quickly, but never twice within the same clock tick.
        usleep(50000);
        ASSERT_TRUE(show.script(script(title, colour)));
    }

    ShowFolder show;
    std::string title;
    PrivateDisplay screen;
    PreviewWindow window{screen.name()};
    std::unique_ptr<RunningProgram> preview;
    long pausedAt = -1;
};

TEST_F(PreviewReloadTest, SavedChangesAppearAtTheSameShowTime) {
    ASSERT_TRUE(centreBecomes(Rgb{255, 0, 0}));
    saveInPlace("@0 front.r = 0\n@0 front.g = 1\n@0 front.b = 0\n");
    EXPECT_TRUE(centreBecomes(Rgb{0, 255, 0})) << describe(pixel(400, 300));
    EXPECT_EQ(statusTime(window.title()), pausedAt);
    EXPECT_TRUE(statusIsPaused(window.title()));

    // Written to a new file and renamed over the old one, as many editors save.
    usleep(50000);
    ASSERT_TRUE(show.write("data/script.txt.new",
                           script(title, "@0 front.r = 0\n@0 front.g = 0\n@0 front.b = 1\n")));
    ASSERT_EQ(
        std::rename(show.file("data/script.txt.new").c_str(), show.file("data/script.txt").c_str()),
        0);
    EXPECT_TRUE(centreBecomes(Rgb{0, 0, 255})) << describe(pixel(400, 300));

    // A changed picture is read again too: the back layer turns yellow, and the front one,
    // which passes only blue, black.
    ASSERT_TRUE(show.picture("data/picture.png", solidPicture(8, 8, 255, 255, 0)));
    bool yellow = false;
    for (int tries = 0; tries < kWait * 10 && !yellow; ++tries) {
        yellow = near(pixel(300, 150), Rgb{255, 255, 0}, 2);
        if (!yellow) usleep(100000);
    }
    EXPECT_TRUE(yellow) << describe(pixel(300, 150));
    EXPECT_TRUE(near(pixel(400, 300), Rgb{0, 0, 0}, 2)) << describe(pixel(400, 300));
    EXPECT_EQ(statusTime(window.title()), pausedAt);
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
}

TEST_F(PreviewReloadTest, ABrokenEditIsReportedAndTheLastGoodShowPlaysOn) {
    ASSERT_TRUE(centreBecomes(Rgb{255, 0, 0}));
    // Line 16 of the file names a parameter layers do not have.
    saveInPlace("@0 front.r = 1\n@0 front.g = 0\n@0 front.wobble = 1\n");
    ASSERT_TRUE(window.waitForTitle(
        [](const std::string& line) {
            return line.find("script error at data/script.txt(16)") != std::string::npos;
        },
        kWait))
        << window.title();
    const std::vector<std::string> lines = engineLines(preview->err());
    const std::vector<std::string> expected = {"Undeclared parameter 'wobble' for object front",
                                               "data/script.txt(16): Script error",
                                               "   @0 front.wobble = 1"};
    EXPECT_EQ(lines, expected);
    usleep(300000);
    EXPECT_TRUE(near(pixel(400, 300), Rgb{255, 0, 0}, 2)) << "the last good show is gone";

    saveInPlace("@0 front.r = 1\n@0 front.g = 1\n@0 front.b = 0\n");
    EXPECT_TRUE(centreBecomes(Rgb{255, 255, 0}));
    EXPECT_TRUE(window.waitForTitle(
        [](const std::string& line) { return line.find("script error") == std::string::npos; },
        kWait))
        << window.title();

    // A script that disappears is a diagnostic like any other, never the end.
    usleep(50000);
    ASSERT_EQ(std::remove(show.file("data/script.txt").c_str()), 0);
    ASSERT_TRUE(window.waitForTitle(
        [](const std::string& line) {
            return line.find("script error at data/script.txt") != std::string::npos;
        },
        kWait))
        << window.title();
    EXPECT_NE(preview->err().find("Could not open script file: data/script.txt\n"),
              std::string::npos);
    EXPECT_TRUE(near(pixel(400, 300), Rgb{255, 255, 0}, 2));
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
}

TEST_F(PreviewReloadTest, EveryReadingDrawsTheRandomValuesOfAFreshRun) {
    // The first draw of a fresh run is 41: rand(0,1,0.01) gives 0.41, red 105; a second
    // reading that went on drawing would give 0.85.
    saveInPlace("@0 front.r = \"rand(0,1,0.01)\"\n@0 front.g = 0\n@0 front.b = 0\n");
    EXPECT_TRUE(centreBecomes(Rgb{105, 0, 0})) << describe(pixel(400, 300));
    for (int reading = 0; reading < 3; ++reading) {
        ASSERT_TRUE(window.pressKey("r"));
        usleep(300000);
        EXPECT_TRUE(near(pixel(400, 300), Rgb{105, 0, 0}, 2)) << describe(pixel(400, 300));
    }
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview->wait(kWait), 0) << preview->err();
}

}  // namespace
