// vesk-render stopped by Ctrl-C, kill or timeout while it draws: it ends at once with the
// status a shell expects, writes nothing more, and leaves no part file and no ffmpeg.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/VeskRenderSupport.h"

namespace {

namespace fs = std::filesystem;

// Long enough that no render below can reach its end before the signal.
void writeLongShow(const ShowFolder& show) {
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(16, 16, 200, 60, 30)));
    ASSERT_TRUE(
        show.script("Header\nEnd\nResources\npic = image (data/pic.png)\nEnd\n"
                    "Objects\nback = layer (pic)\nEnd\n"
                    "Script\n@0 enable back\n@0 back.rotate = 0 to 360 in @60\n"
                    "@0 back.noise = 1\n@60 end\nEnd\n"));
}

// Whether the process has a handler of its own for the signal (SigCgt in its status).
bool catchesSignal(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long mask = std::strtoull(line.c_str() + 7, nullptr, 16);
        return ((mask >> (signal - 1)) & 1) != 0;
    }
    return false;
}

// The processes whose working folder is folder: vesk-render's ffmpeg, if it outlived it.
std::vector<std::string> processesWorkingIn(const std::string& folder) {
    const std::string wanted = fs::canonical(folder).string();
    std::vector<std::string> found;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return found;
    while (const dirent* entry = readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        char cwd[PATH_MAX];
        const ssize_t length = readlink(("/proc/" + pid + "/cwd").c_str(), cwd, sizeof cwd - 1);
        if (length <= 0) continue;
        if (std::string(cwd, static_cast<size_t>(length)) == wanted) {
            found.push_back(fileBytes("/proc/" + pid + "/cmdline"));
        }
    }
    closedir(proc);
    return found;
}

size_t fileCount(const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return 0;
    return folderListing(folder).size();
}

struct SignalCase {
    const char* what;
    std::vector<std::string> args;
    int signal;
    const char* signalName;
    const char* startedFile;  // exists once the render writes; null: wait for the handlers
    bool needsFfmpeg;
};

const SignalCase kCases[] = {
    {"a video", {"--video", "show.mp4", "--fps", "30"}, SIGINT, "SIGINT", ".show.mp4.part", true},
    // A closed terminal: without its handler ffmpeg's part file would be left behind.
    {"a video", {"--video", "show.mkv", "--fps", "30"}, SIGHUP, "SIGHUP", ".show.mkv.part", true},
    {"a video",
     {"--video", "show.webm", "--fps", "30"},
     SIGTERM,
     "SIGTERM",
     ".show.webm.part",
     true},
    {"PNG frames",
     {"--out", "frames", "--fps", "30"},
     SIGTERM,
     "SIGTERM",
     "frames/frame-000002.png",
     false},
    {"a still far into the show",
     {"--at", "@59", "--out", "still.png"},
     SIGINT,
     "SIGINT",
     nullptr,
     false},
    {"drawing alone", {"--null"}, SIGTERM, "SIGTERM", nullptr, false},
};

TEST(VeskRenderSignalTest, ASignalStopsTheRenderAtOnceAndLeavesNothingUnfinished) {
    const bool haveFfmpeg = !onPath("ffmpeg").empty();
    for (const SignalCase& c : kCases) {
        if (c.needsFfmpeg && !haveFfmpeg) continue;
        SCOPED_TRACE(std::string(c.what) + ", " + c.signalName);
        ShowFolder show;
        writeLongShow(show);
        const std::set<std::string> before = folderListing(show.path());
        RunningProgram render(VESK_RENDER, c.args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
        ASSERT_TRUE(render.isStarted());
        ASSERT_TRUE(waitUntil([&] { return catchesSignal(render.pid(), c.signal); }, 30));
        if (c.startedFile != nullptr) {
            ASSERT_TRUE(waitUntil([&] { return fs::exists(show.file(c.startedFile)); }, 60))
                << render.err();
        }
        const size_t framesAtSignal = fileCount(show.file("frames"));
        ASSERT_EQ(kill(render.pid(), c.signal), 0);
        EXPECT_EQ(render.wait(20), 128 + c.signal) << render.err();
        const std::vector<std::string> lines = engineLines(render.err());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), std::string("vesk-render: stopped by ") + c.signalName);
        // One frame may have been written between the count and the signal, and the one
        // being written when it came is completed.
        EXPECT_LE(fileCount(show.file("frames")), framesAtSignal + 2);
        std::set<std::string> left;
        for (const std::string& name : folderListing(show.path())) {
            if (name.rfind("frames", 0) != 0) left.insert(name);
        }
        EXPECT_TRUE(left == before) << "a part file, video or still was left";
        EXPECT_TRUE(processesWorkingIn(show.path()).empty()) << "ffmpeg outlived the render";
    }
}

}  // namespace
