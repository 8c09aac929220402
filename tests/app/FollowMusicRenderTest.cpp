// vesk-render on a show whose layer follows the soundtrack's bass: ranges rendered apart
// and stills are the whole render's frames byte for byte, and the frames do pulse.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/TestSound.h"

namespace {

// Kicks every 0.25 s; a white layer's alpha follows the bass from 0.1 s until 1.9 s.
void writeKickShow(const ShowFolder& show) {
    TestSound sound(2.5);
    sound.addKicks(0.0, 0.25);
    ASSERT_TRUE(sound.writeOgg(show.file("data/kicks.ogg")));
    ASSERT_TRUE(show.picture("data/white.png", solidPicture(16, 16, 255, 255, 255)));
    ASSERT_TRUE(show.script(
        "Header\nmusic = data/kicks.ogg\nEnd\n"
        "Resources\nwhite = image (data/white.png)\nEnd\n"
        "Objects\nflash = layer (white)\nEnd\n"
        "Script\n@0 enable flash\n@0 flash.blending = 1\n"
        "@0.1 flash.alpha = 0.1 to 1 by bass until @1.9\n@2 end\nEnd\n"));
}

ProcessResult render(const ShowFolder& show, const std::vector<std::string>& args) {
    return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
}

}  // namespace

TEST(FollowMusicRenderTest, RangesAndStillsOfAShowFollowingTheMusicAreTheWholeRendersFrames) {
    ShowFolder show;
    writeKickShow(show);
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
