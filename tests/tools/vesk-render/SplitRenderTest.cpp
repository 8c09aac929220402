// The README's render over several machines: GNU parallel sends the show to render nodes
// that have no X server, each renders one range into a part, the parts come back and are
// joined into one video. Here the nodes are folders on this machine, reached through a
// stand-in for ssh (node-ssh.sh), and the joined video must be the whole render's.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/VeskRenderSupport.h"
#include "tests/tools/vesk-render/TrailShow.h"
#include "tools/vesk-render/ShellQuote.h"

namespace {

const int kWidth = 512;  // 16:9 and holding the trail's 256 buffer
const int kHeight = 288;
const size_t kFrameBytes = static_cast<size_t>(kWidth) * kHeight * 3;
const int kFrames = 21;  // one second at 20 frames per second

const char* const kNodeSsh = VESK_SOURCE_DIR "/tests/tools/vesk-render/node-ssh.sh";

ProcessResult tool(const ShowFolder& show, const std::string& name,
                   const std::vector<std::string>& args,
                   const std::vector<std::pair<std::string, const char*>>& environment = {}) {
    return runProgram(onPath(name), args, show.path(), environment, 300);
}

// The README's recipe with three parts on two nodes, one part at a time on each.
void renderOnNodes(const ShowFolder& show) {
    ASSERT_EQ(tool(show, "tar", {"czf", "show.tgz", "data"}).status, 0);
    const std::string nodes = show.file("nodes");
    const std::string command =
        "tar xzf show.tgz && " + ShellQuote::quote(VESK_RENDER) +
        " --video part-{#}.mkv --fps 20 --size 512x288 --from {1} --to {2}";
    const ProcessResult farm =
        tool(show, "parallel",
             {"--ssh", kNodeSsh, "--sshlogin", "1/node1,1/node2", "--workdir", "...",
              "--transferfile", "show.tgz", "--return", "part-{#}.mkv", "--cleanup",
              "--colsep", " ", command, ":::", "0 349", "350 699", "700 1000"},
             {{"VESK_NODES", nodes.c_str()}, {"LIBGL_ALWAYS_SOFTWARE", "1"}});
    ASSERT_EQ(farm.status, 0) << farm.err;
    // parallel ends with 0 even when a part did not come back.
    for (const char* part : {"part-1.mkv", "part-2.mkv", "part-3.mkv"}) {
        ASSERT_FALSE(fileBytes(show.file(part)).empty()) << part << " is missing\n" << farm.err;
    }
    // Both nodes rendered, and --cleanup left nothing behind on either.
    EXPECT_EQ(folderListing(nodes), (std::set<std::string>{"node1", "node2"}));
    ASSERT_TRUE(show.write("parts.txt", "file 'part-1.mkv'\nfile 'part-2.mkv'\nfile 'part-3.mkv'\n"));
    const ProcessResult join =
        tool(show, "ffmpeg", {"-v", "error", "-nostdin", "-f", "concat", "-safe", "0", "-i",
                              "parts.txt", "-c:v", "copy", "-c:a", "aac", "show.mp4"});
    ASSERT_EQ(join.status, 0) << join.err;
}

std::vector<std::string> decodedFrames(const ShowFolder& show, const std::string& video) {
    const std::string raw = video + ".rgb";
    const ProcessResult run = tool(show, "ffmpeg", {"-v", "error", "-nostdin", "-i", video, "-f",
                                                    "rawvideo", "-pix_fmt", "rgb24", raw});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string bytes = fileBytes(show.file(raw));
    EXPECT_EQ(bytes.size() % kFrameBytes, 0u);
    std::vector<std::string> frames;
    for (size_t at = 0; at + kFrameBytes <= bytes.size(); at += kFrameBytes) {
        frames.push_back(bytes.substr(at, kFrameBytes));
    }
    return frames;
}

TEST(SplitRender, PartsFromNodesWithoutDisplayJoinIntoTheWholeRender) {
    for (const char* program : {"parallel", "rsync", "ffmpeg", "tar"}) {
        if (onPath(program).empty()) GTEST_SKIP() << program << " is not on PATH";
    }
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning()) << "Xvfb did not start";
    ShowFolder show;
    writeTrailShow(show);
    const ProcessResult whole = runProgram(
        VESK_RENDER, {"--video", "whole.mkv", "--fps", "20", "--size", "512x288"}, show.path(),
        {{"DISPLAY", screen.name().c_str()}, {"LIBGL_ALWAYS_SOFTWARE", "1"}}, 300);
    ASSERT_EQ(whole.status, 0) << whole.err;
    renderOnNodes(show);
    if (HasFatalFailure()) return;

    const std::vector<std::string> wholeFrames = decodedFrames(show, "whole.mkv");
    const std::vector<std::string> joinedFrames = decodedFrames(show, "show.mp4");
    ASSERT_EQ(wholeFrames.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(joinedFrames.size(), wholeFrames.size());
    // Encoded apart, the parts are not the whole's bits, but every frame must be the
    // whole's frame at its place, nearer to it than to a frame beside it wherever those
    // differ (a gap or an overlap at a join would also change the count).
    for (size_t k = 0; k < joinedFrames.size(); ++k) {
        const double own = meanError(joinedFrames[k], wholeFrames[k]);
        EXPECT_LT(own, 1.0) << "frame " << k;
        for (size_t beside : {k - 1, k + 1}) {
            if (beside >= wholeFrames.size()) continue;
            const double apart = meanError(wholeFrames[k], wholeFrames[beside]);
            if (apart < 2.0) continue;
            EXPECT_LT(own * 2, apart) << "frame " << k << " beside " << beside;
            EXPECT_LT(own * 2, meanError(joinedFrames[k], wholeFrames[beside]))
                << "frame " << k << " beside " << beside;
        }
    }
}

}  // namespace
