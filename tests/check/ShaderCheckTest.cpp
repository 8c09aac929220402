// vesk-preview --check with shader objects: on a display, or offscreen without one, it
// compiles them and prints the lines vesk-render prints, and warns of uniforms the
// compiled shader does not use; where no context can be had it reads them as text and
// says it compiled none.
#include <gtest/gtest.h>

#include <algorithm>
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

using Environment = std::vector<std::pair<std::string, const char*>>;

// The display the tests run on (Xvfb), or none: then the shaders are compiled offscreen.
const struct {
    const char* name;
    Environment environment;
} kPlaces[] = {
    {"on the display", {}},
    {"without a display", {{"DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}}},
};

TEST(ShaderCheckTest, ShadersCompileWithTheEnginesLinesWithOrWithoutADisplay) {
    ShowFolder show;
    writeShaderShow(show);
    const ProcessResult rendered = runProgram(VESK_RENDER, {"--at", "@0", "--out", "still.png"},
                                              show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(rendered.status, 0) << rendered.err;
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const ProcessResult checked =
            runProgram(VESK_PREVIEW, {"--check"}, show.path(), place.environment);
        EXPECT_EQ(checked.status, 0) << checked.err;
        const std::vector<std::string> lines = withoutWarnings(checked.err);
        ASSERT_GE(lines.size(), 3u) << checked.err;
        EXPECT_EQ(lines[0].rfind("data/bad.frag(2): ", 0), 0u) << checked.err;
        EXPECT_EQ(lines[lines.size() - 2], "Could not load object shader as bad");
        EXPECT_EQ(lines.back(), "   at data/script.txt(7): bad = shader (data/bad.frag)");
        EXPECT_EQ(lines, engineLines(rendered.err));
        const std::vector<std::string> warnings = warningLines(checked.err);
        ASSERT_EQ(warnings.size(), 1u) << checked.err;
        EXPECT_EQ(warnings[0],
                  "warning: data/good.frag(2): uniform unused is declared but the compiled "
                  "shader does not use it; setting it changes nothing");
        // A release takes no show whose shader does not compile.
        const ProcessResult files =
            runProgram(VESK_PREVIEW, {"--files"}, show.path(), place.environment);
        EXPECT_EQ(files.status, 1) << files.err;
        EXPECT_EQ(files.out, "");
    }
}

// No display, and an EGL with no driver behind it (GLVND finds no vendor).
TEST(ShaderCheckTest, WithNoContextAtAllShadersAreReadAsText) {
    ShowFolder show;
    writeShaderShow(show);
    const Environment noContext = {{"DISPLAY", nullptr},
                                   {"SDL_VIDEODRIVER", nullptr},
                                   {"__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent.json"}};
    const ProcessResult checked = runProgram(VESK_PREVIEW, {"--check"}, show.path(), noContext);
    EXPECT_EQ(checked.status, 0) << checked.err;
    // The uniforms are known, so the events that set them are accepted.
    const std::vector<std::string> lines = withoutWarnings(checked.err);
    ASSERT_EQ(lines.size(), 1u) << checked.err;
    EXPECT_EQ(lines[0].rfind("Unable to open an offscreen OpenGL context: ", 0), 0u) << lines[0];
    // Read as text, the broken shader is made, and never enabled.
    EXPECT_EQ(
        warningLines(checked.err),
        (std::vector<std::string>{"warning: data/script.txt(7): object 'bad' is never enabled",
                                  "warning: the shaders were read but not compiled: no "
                                  "OpenGL context could be opened to compile them in"}));
    const ProcessResult files = runProgram(VESK_PREVIEW, {"--files"}, show.path(), noContext);
    EXPECT_EQ(files.status, 0) << files.err;
    EXPECT_EQ(files.out, "data/script.txt\ndata/music.ogg\ndata/bad.frag\ndata/good.frag\n");
}

// In a show without music, a shader that reads the music reads silence. What it reads is
// what the compiled shader keeps; where nothing can be compiled, the words of the file
// (a local variable named like a level then counts).
TEST(ShaderCheckTest, AShaderReadsTheMusicWhenItsCompiledProgramDoes) {
    const struct {
        const char* name;
        const char* body;      // of mainImage
        const char* before;    // the file's lines before mainImage
        const char* channels;  // after the file in the declaration
        bool compiledReads;
        bool textReads;
    } cases[] = {
        {"a level", "c = vec4(bass);", "", "", true, true},
        {"a local named like a level", "float level = 0.5; c = vec4(level);", "", "", false, true},
        {"its own function named like a level", "c = vec4(level(p));",
         "float level(vec2 p) { return p.x; }\n", "", false, false},
        {"a level only where nothing runs", "c = vec4(1.0); if (false) c = vec4(treble);", "", "",
         false, true},
        {"the spectrum", "c = texture2D(texFFT, p);", "", "", true, true},
        {"the music channel", "c = texture2D(iChannel0, p);", "", " music", true, true},
        {"the music channel unread", "c = vec4(1.0);", "", " music", false, false},
    };
    const Environment compiled = {{"DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}};
    const Environment asText = {{"DISPLAY", nullptr},
                                {"SDL_VIDEODRIVER", nullptr},
                                {"__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent.json"}};
    const std::string warning =
        "warning: data/script.txt(6): shader 's' reads the music, but the show has no music "
        "line: it reads silence";
    for (const auto& c : cases) {
        ShowFolder show;
        ASSERT_TRUE(show.write("data/s.frag", std::string(c.before) +
                                                  "void mainImage(out vec4 c, in vec2 p) { " +
                                                  c.body + " }\n"));
        ASSERT_TRUE(show.script(std::string("Header\nEnd\nResources\nEnd\nObjects\n"
                                            "s = shader (data/s.frag") +
                                c.channels + ")\nEnd\nScript\n@0 enable s\n@1 end\nEnd\n"));
        for (const bool text : {false, true}) {
            const ProcessResult checked =
                runProgram(VESK_PREVIEW, {"--check"}, show.path(), text ? asText : compiled);
            EXPECT_EQ(checked.status, 0) << c.name << ": " << checked.err;
            const std::vector<std::string> warnings = warningLines(checked.err);
            const bool warned = std::find(warnings.begin(), warnings.end(), warning) != warnings.end();
            EXPECT_EQ(warned, text ? c.textReads : c.compiledReads)
                << c.name << (text ? ", read as text" : ", compiled") << ":\n" << checked.err;
        }
    }
}

}  // namespace
