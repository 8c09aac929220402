// Short shows end with their status every time, however they end, on whichever SDL 1.2
// the engine runs on. With the disk audio driver at no delay the mixer's thread is busy
// right up to the end: a process exit that left it running crashed on SDL 1.2 over SDL2.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/app/OggTone.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"

namespace {

using Lines = std::vector<std::string>;

const int kRunsPerShow = 3;
const char* const kMusicLine = "music = data/music.ogg\n";

struct EndCase {
    const char* name;
    const char* header;  // Header block lines
    const char* events;  // Script block lines
    int status;
    Lines lines;  // exact lines, or only the start of the first when prefixOnly
    bool prefixOnly;
};

std::string showScript(const EndCase& c) {
    return std::string("Header\n") + c.header +
           "End\n"
           "Resources\npic = image data/pic.png\nEnd\n"
           "Objects\nback = layer (pic)\nEnd\n"
           "Script\n@0 enable back\n" +
           c.events + "End\n";
}

class CleanEndTest : public testing::TestWithParam<EndCase> {};

TEST_P(CleanEndTest, EndsWithItsStatusEveryTime) {
    const EndCase& c = GetParam();
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 255, 128, 0)));
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/music.ogg"), 3.0, 6.0, 441.0, 882.0));
    ASSERT_TRUE(show.script(showScript(c)));
    for (int run = 0; run < kRunsPerShow; ++run) {
        const ProcessResult result = runProgram(VESK_ENGINE, {}, show.path(),
                                                {{"SDL_AUDIODRIVER", "disk"},
                                                 {"SDL_DISKAUDIOFILE", "/dev/null"},
                                                 {"SDL_DISKAUDIODELAY", "0"}},
                                                30);
        EXPECT_EQ(result.status, c.status) << "run " << run << ": " << result.err;
        const Lines lines = engineLines(result.err);
        if (c.prefixOnly) {
            ASSERT_EQ(lines.size(), 1u) << result.err;
            EXPECT_EQ(lines[0].rfind(c.lines[0], 0), 0u) << lines[0];
        } else {
            EXPECT_EQ(lines, c.lines) << "run " << run;
        }
    }
}

const EndCase kEndCases[] = {
    {"WithoutMusic", "", "@0.1 end\n", 0, {"Unable to play music: "}, true},
    {"MusicAtOnce", kMusicLine, "@0.1 end\n", 0, {}, false},
    {"MusicHalfASecond", kMusicLine, "@0.5 end\n", 0, {}, false},
    {"MusicFromAnOffset", kMusicLine, "@2.5 start\n@2.7 end\n", 0, {}, false},
    // The end test compares show time: a start past the end ends after the first frame.
    {"StartPastTheEnd", kMusicLine, "@5 start\n@3 end\n", 0, {}, false},
    {"FailingStepWithAudioOpen",
     kMusicLine,
     "@0 enable ghost\n@0.1 end\n",
     1,
     {"Undeclared object: ghost", "data/script.txt(12): Script error", "   @0 enable ghost"},
     false},
};

// CTest names each case after what this prints, so the names stay the same from build to
// build.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Shows, CleanEndTest, testing::ValuesIn(kEndCases));

}  // namespace
