// The frames before a still or a range are drawn only for what they leave to later
// frames; the stills and ranges must still be the whole render's frames byte for byte.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/tools/vesk-render/TrailShow.h"

namespace {

ProcessResult render(const ShowFolder& show, const std::vector<std::string>& args) {
    return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
}

std::string frameName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return name;
}

struct StillCase {
    const char* at;
    int frame;  // of the whole render at 20 frames per second
    std::vector<std::string> extra;
};

// Before the trail starts, while it grows, while its pipe draws on the display, after it
// came back, and at the end; once with every earlier frame drawn whole.
TEST(RenderCatchUp, StillsAreTheWholeRendersFramesByteForByte) {
    ShowFolder show;
    writeTrailShow(show);
    const ProcessResult whole = render(show, {"--out", "whole", "--fps", "20"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(folderListing(show.file("whole")).size(), 21u);
    const StillCase cases[] = {{"@0.25", 5, {}},  {"@0.45", 9, {}},
                               {"@0.65", 13, {}}, {"@0.85", 17, {}},
                               {"1000", 20, {}},  {"@0.85", 17, {"--full-catch-up"}}};
    for (const StillCase& c : cases) {
        SCOPED_TRACE(std::string(c.at) + (c.extra.empty() ? "" : " " + c.extra[0]));
        std::vector<std::string> args = {"--at", c.at, "--fps", "20", "--out", "still.png"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const ProcessResult still = render(show, args);
        ASSERT_EQ(still.status, 0) << still.err;
        const std::string inWhole = show.file("whole/" + frameName(c.frame));
        EXPECT_TRUE(fileBytes(show.file("still.png")) == fileBytes(inWhole))
            << differingBytes(show.file("still.png"), inWhole) << " bytes differ";
    }
    // What the frames before hand on shows: drawn alone, the last frame is another picture.
    ASSERT_EQ(render(show, {"--at", "1000", "--quick", "--out", "alone.png"}).status, 0);
    EXPECT_GT(differingBytes(show.file("alone.png"), show.file("whole/" + frameName(20))), 1000u);
}

// A range starting late is the whole render's frames too, its first frame included.
TEST(RenderCatchUp, ALateRangeIsTheWholeRendersFrames) {
    ShowFolder show;
    writeTrailShow(show);
    ASSERT_EQ(render(show, {"--out", "whole", "--fps", "20"}).status, 0);
    const ProcessResult late = render(show, {"--out", "late", "--fps", "20", "--from", "@0.8"});
    ASSERT_EQ(late.status, 0) << late.err;
    const std::set<std::string> frames = folderListing(show.file("late"));
    ASSERT_EQ(frames.size(), 5u);
    for (const std::string& name : frames) {
        EXPECT_TRUE(fileBytes(show.file("late/" + name)) == fileBytes(show.file("whole/" + name)))
            << name;
    }
}

}  // namespace
