// vesk-render on a show whose layer follows the soundtrack's bass: ranges rendered apart
// and stills are the whole render's frames byte for byte, and the frames do pulse; a show
// that starts late draws at each time what the show from 0 draws there.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/TestSound.h"

namespace {

// A pattern of kicks under a white layer whose alpha follows the bass from 0.1 s until
// the until time; startLine (such as "@1 start\n") goes before the end line.
struct KickShow {
    double seconds;  // of music
    double firstKick;
    double kickInterval;
    const char* until;
    const char* end;
    const char* startLine;
};

// Kicks every 0.25 s, the layer following them until 1.9 s.
const KickShow kEvenKicks = {2.5, 0.0, 0.25, "@1.9", "@2", ""};
// Kicks 0.7 s apart from 0.3 s, so that no shift of a whole second lines them up again.
const KickShow kUnevenKicks = {3.5, 0.3, 0.7, "@2.9", "@3", ""};

void writeKickShow(const ShowFolder& show, const KickShow& kicks) {
    TestSound sound(kicks.seconds);
    sound.addKicks(kicks.firstKick, kicks.kickInterval);
    ASSERT_TRUE(sound.writeOgg(show.file("data/kicks.ogg")));
    ASSERT_TRUE(show.picture("data/white.png", solidPicture(16, 16, 255, 255, 255)));
    ASSERT_TRUE(show.script(std::string("Header\nmusic = data/kicks.ogg\nEnd\n"
                                        "Resources\nwhite = image (data/white.png)\nEnd\n"
                                        "Objects\nflash = layer (white)\nEnd\n"
                                        "Script\n@0 enable flash\n@0 flash.blending = 1\n"
                                        "@0.1 flash.alpha = 0.1 to 1 by bass until ") +
                            kicks.until + "\n" + kicks.startLine + kicks.end + " end\nEnd\n"));
}

std::string frameName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", index);
    return name;
}

ProcessResult render(const ShowFolder& show, const std::vector<std::string>& args) {
    return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
}

}  // namespace

TEST(FollowMusicRenderTest, RangesAndStillsOfAShowFollowingTheMusicAreTheWholeRendersFrames) {
    ShowFolder show;
    writeKickShow(show, kEvenKicks);
    const ProcessResult whole = render(show, {"--out", "whole", "--fps", "30"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(render(show, {"--out", "parts", "--fps", "30", "--to", "@0.93"}).status, 0);
    ASSERT_EQ(render(show, {"--out", "parts", "--fps", "30", "--from", "@0.93"}).status, 0);

    const std::set<std::string> frames = folderListing(show.file("whole"));
    ASSERT_EQ(frames.size(), 61u);
    EXPECT_TRUE(folderListing(show.file("parts")) == frames);
    std::set<std::string> looks;
    for (const std::string& name : frames) {
        const std::string bytes = fileBytes(show.file("whole/" + name));
        looks.insert(bytes);
        EXPECT_TRUE(bytes == fileBytes(show.file("parts/" + name)))
            << name << " of the joined ranges differs from the whole render";
    }
    // The kicks make the frames differ; a level stuck at one value would not.
    EXPECT_GT(looks.size(), 10u);

    for (const char* at : {"1100", "@1.5"}) {
        SCOPED_TRACE(at);
        const ProcessResult still =
            render(show, {"--at", at, "--fps", "30", "--quick", "--out", "still.png"});
        ASSERT_EQ(still.status, 0) << still.err;
        const std::string frame = at[0] == '@' ? "frame-000045.png" : "frame-000033.png";
        EXPECT_TRUE(fileBytes(show.file("still.png")) == fileBytes(show.file("whole/" + frame)));
    }
}

// The music plays from the show's start time on, and the levels are read at show time:
// frame k of a show that starts at 1 s is frame k + 30 (at 30 fps) of the same show
// starting at 0, byte for byte, over kicks that a second's shift would misplace.
TEST(FollowMusicRenderTest, AShowStartingLateDrawsTheFramesOfTheShowFromZeroAtTheSameTimes) {
    const int kFps = 30;
    const int kStartFrames = kFps;  // @1
    ShowFolder fromZero, late;
    writeKickShow(fromZero, kUnevenKicks);
    KickShow startingLate = kUnevenKicks;
    startingLate.startLine = "@1 start\n";
    writeKickShow(late, startingLate);
    const ProcessResult whole = render(fromZero, {"--out", "frames", "--fps", "30"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const ProcessResult started = render(late, {"--out", "frames", "--fps", "30"});
    ASSERT_EQ(started.status, 0) << started.err;

    const std::set<std::string> frames = folderListing(late.file("frames"));
    ASSERT_EQ(frames.size(), 61u);  // 1 s to 3 s
    ASSERT_EQ(folderListing(fromZero.file("frames")).size(), frames.size() + kStartFrames);
    std::set<std::string> looks;
    for (int k = 0; k < static_cast<int>(frames.size()); ++k) {
        const std::string bytes = fileBytes(late.file("frames/" + frameName(k)));
        looks.insert(bytes);
        EXPECT_TRUE(bytes == fileBytes(fromZero.file("frames/" + frameName(k + kStartFrames))))
            << frameName(k) << " of the show starting at 1 s is not the frame at 1 s + "
            << k << " / 30 s of the show from 0";
    }
    EXPECT_GT(looks.size(), 10u);
}
