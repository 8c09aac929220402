// vesk-preview --check with shader objects: on a display it compiles them and prints the
// lines vesk-render prints, and warns of uniforms the compiled shader does not use;
// without one it reads them as text and says it compiled none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"
#include "tests/check/CheckedShow.h"

namespace {

void writeShaderShow(const ShowFolder& show) {
    ASSERT_TRUE(show.write("data/bad.frag",
                           "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                           "    fragColor = vec4(nothing);\n}\n"));
    ASSERT_TRUE(show.write("data/good.frag",
                           "uniform float level;\nuniform vec2 unused;\n"
                           "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                           "    fragColor = vec4(level);\n}\n"));
    // The helper's soundtrack, so that the check plays music as vesk would.
    writeCheckedShow(show,
                     "Header\nmusic = data/music.ogg\nEnd\nResources\nEnd\n"
                     "Objects\nbad = shader (data/bad.frag)\ngood = shader (data/good.frag)\n"
                     "End\nScript\n@0 enable good\n@0 good.level = 1\n"
                     "@0 good.unused.y = 1\n@1 end\nEnd\n");
}

std::vector<std::string> withoutWarnings(const std::string& err) {
    std::vector<std::string> lines;
    for (const std::string& line : engineLines(err)) {
        if (line.rfind("warning: ", 0) != 0) lines.push_back(line);
    }
    return lines;
}

TEST(ShaderCheckTest, OnADisplayShadersCompileWithTheEnginesLines) {
    ShowFolder show;
    writeShaderShow(show);
    const ProcessResult checked = runProgram(VESK_PREVIEW, {"--check"}, show.path(), {});
    const ProcessResult rendered = runProgram(VESK_RENDER, {"--at", "@0", "--out", "still.png"},
                                              show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    const std::vector<std::string> lines = withoutWarnings(checked.err);
    ASSERT_GE(lines.size(), 3u) << checked.err;
    EXPECT_EQ(lines[0].rfind("data/bad.frag(2): ", 0), 0u) << checked.err;
    EXPECT_EQ(lines[lines.size() - 2], "Could not load object shader as bad");
    EXPECT_EQ(lines.back(), "   at data/script.txt(7): bad = shader (data/bad.frag)");
    EXPECT_EQ(lines, engineLines(rendered.err));
    const std::vector<std::string> warnings = warningLines(checked.err);
    ASSERT_EQ(warnings.size(), 1u) << checked.err;
    EXPECT_EQ(warnings[0],
              "warning: data/good.frag(2): uniform unused is declared but the compiled shader "
              "does not use it; setting it changes nothing");
    // A release takes no show whose shader does not compile.
    const ProcessResult files = runProgram(VESK_PREVIEW, {"--files"}, show.path(), {});
    EXPECT_EQ(files.status, 1) << files.err;
    EXPECT_EQ(files.out, "");
}

TEST(ShaderCheckTest, WithoutADisplayShadersAreReadAsText) {
    ShowFolder show;
    writeShaderShow(show);
    const ProcessResult checked = runCheck(show.path());
    EXPECT_EQ(checked.status, 0) << checked.err;
    // The uniforms are known, so the events that set them are accepted.
    EXPECT_EQ(withoutWarnings(checked.err), std::vector<std::string>{}) << checked.err;
    // Read as text, the broken shader is made, and never enabled.
    EXPECT_EQ(
        warningLines(checked.err),
        (std::vector<std::string>{"warning: data/script.txt(7): object 'bad' is never enabled",
                                  "warning: the shaders were read but not compiled: there "
                                  "is no display to compile them on"}));
    const ProcessResult files =
        runProgram(VESK_PREVIEW, {"--files"}, show.path(), {{"DISPLAY", nullptr}});
    EXPECT_EQ(files.status, 0) << files.err;
    EXPECT_EQ(files.out, "data/script.txt\ndata/music.ogg\ndata/bad.frag\ndata/good.frag\n");
}

}  // namespace
