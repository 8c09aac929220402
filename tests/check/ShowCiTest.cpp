// The CI file of docs/show-ci.yml for a show's own repository: its job's commands, exactly
// as the file holds them, run on a copy of the bundled show, a still and a second of video,
// with no display, as on a CI machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/VeskRenderSupport.h"
#include "tests/support/GlWindow.h"

namespace {

const char* const kJobStep = "- name: Check and render the show";

size_t indentOf(const std::string& line) {
    const size_t text = line.find_first_not_of(' ');
    return text == std::string::npos ? line.size() : text;
}

// The "run: |" block of the step that checks and renders, without its indentation.
std::string jobCommands() {
    std::ifstream file(std::string(VESK_SOURCE_DIR) + "/docs/show-ci.yml");
    std::string line;
    bool inStep = false;
    size_t blockIndent = 0;
    std::string commands;
    while (std::getline(file, line)) {
        if (line.find(kJobStep) != std::string::npos) inStep = true;
        if (!inStep) continue;
        if (blockIndent == 0) {
            if (line.find("run: |") != std::string::npos) blockIndent = indentOf(line) + 2;
            continue;
        }
        if (!line.empty() && indentOf(line) < blockIndent) break;
        commands += (line.size() > blockIndent ? line.substr(blockIndent) : std::string()) + "\n";
    }
    return commands;
}

class ShowCiJob {
public:
    // A copy of the bundled show; script, when given, replaces its script.
    explicit ShowCiJob(const std::string& script = "") {
        namespace fs = std::filesystem;
        fs::copy(std::string(VESK_SOURCE_DIR) + "/data", folder.file("data"),
                 fs::copy_options::recursive);
        if (!script.empty()) std::ofstream(folder.file("data/script.txt")) << script;
        std::ofstream(folder.file("job.sh")) << jobCommands();
    }

    ProcessResult run() const {
        const std::string build = VESK_BINARY_DIR;
        return runProgram("/bin/bash", {"job.sh"}, folder.path(),
                          {{"DISPLAY", nullptr},
                           {"VESK_BUILD", build.c_str()},
                           {"STILL_AT", "@10"},
                           {"VIDEO_FROM", "@20"},
                           {"VIDEO_TO", "@21"},
                           {"SDL_AUDIODRIVER", "dummy"}},
                          300);
    }

    std::string file(const std::string& name) const { return folder.file(name); }

private:
    TempDir folder;
};

TEST(ShowCiTest, TheJobFileHoldsTheCommands) {
    const std::string commands = jobCommands();
    EXPECT_NE(commands.find("vesk-preview\" --check"), std::string::npos) << commands;
    EXPECT_NE(commands.find("--at \"$STILL_AT\""), std::string::npos) << commands;
    EXPECT_NE(commands.find("--video artefacts/show.mp4"), std::string::npos) << commands;
    EXPECT_EQ(commands.find("xvfb-run"), std::string::npos) << "no step needs a display";
}

TEST(ShowCiTest, ChecksTheBundledShowAndKeepsAStillAndAVideo) {
    if (onPath("ffmpeg").empty()) GTEST_SKIP() << "the job needs ffmpeg on PATH";
    const ShowCiJob job;
    const ProcessResult result = job.run();
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    const std::string report = fileBytes(job.file("artefacts/check.txt"));
    EXPECT_EQ(report.rfind("show: ", 0), 0u) << report;
    RgbPicture still;
    ASSERT_TRUE(readRgbPng(job.file("artefacts/still.png"), still));
    EXPECT_EQ(still.width, 800);
    EXPECT_EQ(still.height, 600);
    // One second at 30 frames per second, with the soundtrack: some kilobytes at least.
    EXPECT_GT(fileBytes(job.file("artefacts/show.mp4")).size(), 1000u);
}

// A show vesk would refuse fails the job at the check, with the reason in the report and
// nothing rendered.
TEST(ShowCiTest, AShowVeskRefusesFailsTheJobBeforeRendering) {
    const ShowCiJob job("Header\nEnd\nResources\nEnd\nObjects\nEnd\nScript\n@0 hide (x)\nEnd\n");
    const ProcessResult result = job.run();
    EXPECT_NE(result.status, 0);
    const std::string report = fileBytes(job.file("artefacts/check.txt"));
    EXPECT_NE(report.find("data/script.txt(8): Syntax error"), std::string::npos) << report;
    EXPECT_FALSE(std::filesystem::exists(job.file("artefacts/still.png")));
    EXPECT_FALSE(std::filesystem::exists(job.file("artefacts/show.mp4")));
}

}  // namespace
