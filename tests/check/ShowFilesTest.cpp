// vesk-preview --files and --file-kinds, which a release takes a show's files from: every
// file the script names once, in the order it names them, and with --file-kinds what the
// show reads it as, whatever the file is called; nothing for a show vesk would refuse.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/check/CheckedShow.h"

namespace {

// A show that names a file of every kind, the picture twice, the font under a name no
// font file ends in.
void writeEveryKind(const ShowFolder& show) {
    ASSERT_TRUE(show.write("data/letters",
                           fileBytes(std::string(VESK_SOURCE_DIR) + "/data/DejaVuSans.ttf")));
    ASSERT_TRUE(show.write("data/glow.frag",
                           "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                           "    fragColor = vec4(1.0);\n}\n"));
    writeCheckedShow(show,
                     "Header\nmusic = data/music.ogg\nEnd\n"
                     "Resources\nwhite = image data/white.png\nagain = image data/white.png\n"
                     "sans = font data/letters\nEnd\n"
                     "Objects\nback = layer (white)\ncube = 3ds (data/cube.3ds)\n"
                     "glow = shader (data/glow.frag)\ntitle = text (sans \"words\")\nEnd\n"
                     "Script\n@0 enable back\n@0 enable title\n@1 end\nEnd\n");
}

const std::vector<std::pair<std::string, const char*>> kNoSound = {{"SDL_AUDIODRIVER", "dummy"}};

TEST(ShowFilesTest, ListsEveryFileOnceAndWithKindsWhatTheShowReadsItAs) {
    ShowFolder show;
    writeEveryKind(show);
    const ProcessResult files = runProgram(VESK_PREVIEW, {"--files"}, show.path(), kNoSound);
    EXPECT_EQ(files.status, 0) << files.err;
    EXPECT_EQ(files.out,
              "data/script.txt\ndata/music.ogg\ndata/white.png\ndata/letters\ndata/cube.3ds\n"
              "data/glow.frag\n");
    const ProcessResult kinds = runProgram(VESK_PREVIEW, {"--file-kinds"}, show.path(), kNoSound);
    EXPECT_EQ(kinds.status, 0) << kinds.err;
    EXPECT_EQ(kinds.out,
              "script data/script.txt\nmusic data/music.ogg\npicture data/white.png\n"
              "font data/letters\nmodel data/cube.3ds\nshader data/glow.frag\n");
    EXPECT_EQ(kinds.err, files.err);
}

// As with --files, a file the show cannot read leaves the list out.
TEST(ShowFilesTest, KindsOfAShowWithAFileItCannotReadAreNotListed) {
    ShowFolder show;
    writeCheckedShow(show,
                     "Header\nEnd\nResources\nsans = font data/gone\nEnd\n"
                     "Objects\nEnd\nScript\n@1 end\nEnd\n");
    const ProcessResult kinds = runProgram(VESK_PREVIEW, {"--file-kinds"}, show.path(), kNoSound);
    EXPECT_EQ(kinds.status, 1);
    EXPECT_EQ(kinds.out, "");
    EXPECT_EQ(engineLines(kinds.err),
              (std::vector<std::string>{"Unable to load a font: data/gone: could not open it",
                                        "   at data/script.txt(4): sans = font data/gone"}));
}

}  // namespace
