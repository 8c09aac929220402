// A picture, font, shader file or soundtrack that is a named pipe or a device, in the
// real programs: a pipe would hold the open until a writer came, a device would be read
// for ever, so each is refused at once, in the words of its kind, and the show goes on as
// it does when that file is missing. Every run has a time limit, so a program stuck on
// such a file fails the test instead of holding it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"
#include "tests/check/CheckedShow.h"

namespace {

using Lines = std::vector<std::string>;
using Environment = std::vector<std::pair<std::string, const char*>>;

// Far beyond a run of this small show; a run this long was stuck.
constexpr int kTimeLimitSeconds = 60;

// The soundtrack is followed, so vesk-render, which plays no sound, reads it too.
const char* const kScript =
    "Header\nmusic = data/music.ogg\nEnd\n"
    "Resources\nwhite = image data/white.png\nsans = font data/sans.ttf\nEnd\n"
    "Objects\nback = layer (white)\ntitle = text (sans \"hi\")\nglow = shader (data/plain.frag)\n"
    "End\n"
    "Script\n@0 enable (back title)\n@0 back.zoom = 100 to 140 by level until @0.5\n"
    "@0.5 end\nEnd\n";

// A line a missing file gives that begins with `missing`, and what the same file gives
// in its place when it is a named pipe or a device. The shader's line is the same.
struct Reason {
    const char* missing;
    const char* notAFile;
};

struct Kind {
    const char* file;
    std::vector<Reason> reasons;
};

const Kind kKinds[] = {
    {"data/white.png",
     {{"Unable to load an image: ",
       "Unable to load an image: data/white.png is not a regular file (a named pipe or a "
       "device)"}}},
    {"data/sans.ttf",
     {{"Unable to load a font: data/sans.ttf: ",
       "Unable to load a font: data/sans.ttf: it is not a regular file (a named pipe or a "
       "device)"}}},
    {"data/plain.frag",
     {{"data/plain.frag could not be opened", "data/plain.frag could not be opened"}}},
    {"data/music.ogg",
     {{"Unable to load music: ",
       "Unable to load music: data/music.ogg is not a regular file (a named pipe or a device)"},
      {"Unable to analyse music: ",
       "Unable to analyse music: data/music.ogg is not a regular file (a named pipe or a "
       "device)"}}},
};

// What stands at the file's place; 0 when made.
struct Stand {
    const char* what;
    std::function<int(const std::string&)> make;
};

const Stand kStands[] = {
    {"a named pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0644); }},
    {"a device that never ends",
     [](const std::string& path) { return symlink("/dev/zero", path.c_str()); }},
};

struct Run {
    int status = -1;
    Lines lines;
};

// One program in a show whose file of this kind was replaced (or removed when stand is
// null). vesk-render's progress line is no diagnostic.
using Program = std::function<ProcessResult(const std::string& folder)>;

Run runWith(const Program& program, const Kind& kind, const Stand* stand) {
    ShowFolder show;
    writeCheckedShow(show, kScript);
    const std::string path = show.file(kind.file);
    EXPECT_EQ(unlink(path.c_str()), 0);
    if (stand != nullptr) {
        EXPECT_EQ(stand->make(path), 0) << stand->what;
    }
    const ProcessResult result = program(show.path());
    Run run;
    run.status = result.status;
    for (const std::string& line : engineLines(result.err)) {
        if (line.rfind("catching up ", 0) != 0) run.lines.push_back(line);
    }
    return run;
}

// The missing file's lines with each reason in the form a file that is no regular file
// gives it (vesk-render plays no music, so it has no loading line); fails when no reason
// is there.
Lines withReasonsSwapped(Lines lines, const Kind& kind) {
    int swapped = 0;
    for (const Reason& reason : kind.reasons) {
        for (std::string& line : lines) {
            if (line.rfind(reason.missing, 0) != 0) continue;
            line = reason.notAFile;
            ++swapped;
        }
    }
    EXPECT_GT(swapped, 0) << "a missing " << kind.file << " gives none of its lines";
    return lines;
}

void expectRefusedAtOnce(const Program& program) {
    for (const Kind& kind : kKinds) {
        const Run missing = runWith(program, kind, nullptr);
        ASSERT_NE(missing.status, -1) << "stuck without " << kind.file;
        const Lines expected = withReasonsSwapped(missing.lines, kind);
        for (const Stand& stand : kStands) {
            SCOPED_TRACE(std::string(kind.file) + " as " + stand.what);
            const Run run = runWith(program, kind, &stand);
            ASSERT_NE(run.status, -1) << "stuck on it";
            EXPECT_EQ(run.status, missing.status);
            EXPECT_EQ(run.lines, expected);
        }
    }
}

ProcessResult inFolder(const std::string& program, const std::vector<std::string>& args,
                       const std::string& folder, const Environment& environment) {
    return runProgram(program, args, folder, environment, kTimeLimitSeconds);
}

const Environment kNoDisplay = {{"DISPLAY", nullptr}, {"SDL_AUDIODRIVER", "dummy"}};

TEST(NonRegularFiles, VeskRenderRefusesThemAtOnce) {
    expectRefusedAtOnce([](const std::string& folder) {
        return inFolder(VESK_RENDER, {"--at", "@0.25", "--out", "frame.png"}, folder, kNoDisplay);
    });
}

TEST(NonRegularFiles, CheckRefusesThemAtOnce) {
    expectRefusedAtOnce([](const std::string& folder) {
        return inFolder(VESK_PREVIEW, {"--check"}, folder, kNoDisplay);
    });
}

TEST(NonRegularFiles, VeskRefusesThemAtOnce) {
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning()) << "Xvfb did not start";
    const Environment environment = {{"DISPLAY", screen.name().c_str()},
                                     {"SDL_AUDIODRIVER", "dummy"}};
    expectRefusedAtOnce(
        [&](const std::string& folder) { return inFolder(VESK_ENGINE, {}, folder, environment); });
}

}  // namespace
