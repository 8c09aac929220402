// With no X server, --check reads a show exactly as it does with a display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/check/CheckedShow.h"

namespace {

using Environment = std::vector<std::pair<std::string, const char*>>;

Environment noDisplay() {
    return {{"DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}, {"SDL_AUDIODRIVER", "dummy"}};
}

bool hasEscapeCodes(const ProcessResult& run) {
    return (run.out + run.err).find('\x1b') != std::string::npos;
}

struct CheckCase {
    const char* name;
    std::string script;
    int status;
    bool shaders = false;  // data/bad.frag (a compile error) and data/good.frag beside it
};

// A playable show with a model, music and a warning (its buffer is larger than the
// show's smaller side); one with a picture that cannot be read; one vesk refuses; one
// whose shaders are compiled (offscreen without a display), one with a compile error,
// one with a uniform the compiled shader drops.
const CheckCase kCheckCases[] = {
    {"playable",
     "Header\nmusic = data/music.ogg\nEnd\nResources\nwhite = image data/white.png\n"
     "big = buffer 1024\nEnd\nObjects\ncube = 3ds (data/cube.3ds)\nview = layer (big)\n"
     "grab = layer (white)\nEnd\nScript\n@0 pipe 1 = buffer 1024\n@0 enable (cube view)\n"
     "@0 enable (1 grab)\n@0 grab.renderToBuffer = 1\n@2 end\nEnd\n",
     0},
    {"missing picture",
     "Header\nEnd\nResources\ngone = image data/gone.png\nEnd\nObjects\nback = layer (gone)\n"
     "End\nScript\n@0 enable back\n@1 end\nEnd\n",
     0},
    {"refused", "Header\nEnd\nObjects\nback = layer (nothing)\nEnd\nScript\n@1 end\nEnd\n", 1},
    {"shaders",
     "Header\nEnd\nResources\nEnd\nObjects\nbad = shader (data/bad.frag)\n"
     "good = shader (data/good.frag)\n"
     "End\nScript\n@0 enable good\n@0 good.level = 1\n@1 end\nEnd\n",
     0, true},
};

void writeShaders(const ShowFolder& show) {
    ASSERT_TRUE(show.write("data/bad.frag", "void main() { gl_FragColor = vec4(nothing); }\n"));
    ASSERT_TRUE(show.write("data/good.frag",
                           "uniform float level, dropped;\n"
                           "void main() { gl_FragColor = vec4(level); }\n"));
}

TEST(CheckNoDisplay, GivesTheSameStatusAndLinesAsWithADisplay) {
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning()) << "Xvfb did not start";
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        ShowFolder show;
        writeCheckedShow(show, c.script);
        if (c.shaders) writeShaders(show);
        const ProcessResult shown =
            runProgram(VESK_PREVIEW, {"--check"}, show.path(),
                       {{"DISPLAY", screen.name().c_str()}, {"SDL_AUDIODRIVER", "dummy"}});
        const ProcessResult alone = runProgram(VESK_PREVIEW, {"--check"}, show.path(), noDisplay());
        EXPECT_EQ(shown.status, c.status) << shown.err;
        EXPECT_EQ(alone.status, shown.status) << alone.err;
        EXPECT_EQ(alone.out, shown.out);
        EXPECT_EQ(engineLines(alone.err), engineLines(shown.err));
        EXPECT_FALSE(engineLines(alone.err).empty());
        EXPECT_FALSE(hasEscapeCodes(alone)) << alone.err;
    }
}

}  // namespace
