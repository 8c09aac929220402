// What vesk-render says about shader objects it cannot use, and that the rest of the
// show plays on; then a shader whose frames depend on all frames before it, rendered
// whole, as a still and as a later range, to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/objects/ShaderShow.h"

namespace {

const char* const kRed =
    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
    "    fragColor = vec4(1.0, 0.0, 0.0, 1.0);\n"
    "}\n";

// A green picture in pipe 0, then the object line under test (line 13 of the script)
// and the given Script lines (from line 17) after "@0 enable back".
void writeShow(const ShowFolder& show, const std::string& objectLine, const std::string& events) {
    ASSERT_TRUE(show.picture("data/green.png", solidPicture(8, 8, 0, 255, 0)));
    ASSERT_TRUE(show.write("data/red.frag", kRed));
    ASSERT_TRUE(
        show.script("Header\nEnd\n"
                    "Resources\n"
                    "green = image (data/green.png)\n"
                    "a = buffer 64\nb = buffer 64\nc = buffer 64\nd = buffer 64\ne = buffer 64\n"
                    "End\nObjects\n"  // lines 9 and 10
                    "back = layer (green)\n" +
                    objectLine +
                    "\nEnd\n"
                    "Script\n@0 enable back\n" +
                    events + "End\n"));
}

const std::string kObjectLine = "   at data/script.txt(13): ";

TEST(ShaderLayerErrorTest, RefusedOrFaultyShadersAreNamedAndTheShowPlaysOn) {
    const struct {
        const char* name;
        const char* shader;      // written as data/s.frag
        const char* objectLine;  // line 13 of the script
        // The first line begins so (the compiler's words follow, and it may say more
        // lines); the others are the last lines.
        std::vector<std::string> lines;
    } cases[] = {
        {"compile error",
         "// glow\n\nvoid mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
         "    fragColor = vec4(undefinedThing, 1.0);\n}\n",
         "s = shader (data/s.frag)",
         {"data/s.frag(4): ", "Could not load object shader as s",
          kObjectLine + "s = shader (data/s.frag)"}},
        // The engine's own text in front of the file warns of nothing before the error.
        {"compile error in its own main",
         "void main() {\n    vec2 uv = fragCoord / iResolution.xy;\n"
         "    gl_FragColor = vec4(uv, undefinedThing, 1.0);\n}\n",
         "s = shader (data/s.frag)",
         {"data/s.frag(3): ", "Could not load object shader as s",
          kObjectLine + "s = shader (data/s.frag)"}},
        {"no entry",
         "float f() { return 1.0; }\n",
         "s = shader (data/s.frag)",
         {"data/s.frag: it defines neither mainImage nor main", "Could not load object shader as s",
          kObjectLine + "s = shader (data/s.frag)"}},
        {"missing file",
         nullptr,
         "s = shader (data/gone.frag)",
         {"data/gone.frag could not be opened", "Could not load object shader as s",
          kObjectLine + "s = shader (data/gone.frag)"}},
        {"five channels",
         kRed,
         "s = shader (data/s.frag a b c d e)",
         {"A shader reads at most 4 channels, iChannel0 to iChannel3; this one names 5",
          "Could not load object shader as s", kObjectLine + "s = shader (data/s.frag a b c d e)"}},
        {"unknown channel",
         kRed,
         "s = shader (data/s.frag nothere)",
         {"Image 'nothere' not declared in Resources block",
          kObjectLine + "s = shader (data/s.frag nothere)"}},
        {"one-dimensional spectrum",
         "uniform sampler1D texFFT;\n"
         "void main() { gl_FragColor = texture1D(texFFT, 0.1); }\n",
         "s = shader (data/s.frag)",
         {"data/s.frag(1): uniform texFFT is a 512x1 texture: declare it sampler2D, or not at "
          "all, and read it with texture2D(texFFT, vec2(x, 0.5))",
          "Could not load object shader as s", kObjectLine + "s = shader (data/s.frag)"}},
        {"unsettable uniform",
         "uniform float ok;\nuniform mat3 warp;\nuniform sampler2D pic;\n"
         "void main() { gl_FragColor = vec4(1.0); }\n",
         "s = shader (data/s.frag)",
         {"data/s.frag(2): uniform mat3 warp cannot be set: parameters set float, vec2, vec3 and "
          "vec4 uniforms; this one stays 0",
          "data/s.frag(3): uniform sampler2D pic cannot be set: pictures and buffers reach a "
          "shader as channels, iChannel0 to iChannel3",
          kObjectLine + "s = shader (data/s.frag)"}},
    };
    for (const auto& c : cases) {
        ShowFolder show;
        if (c.shader != nullptr) {
            ASSERT_TRUE(show.write("data/s.frag", c.shader));
        }
        writeShow(show, c.objectLine, "");
        const ProcessResult run = renderShow(show, {"--at", "@0", "--out", "still.png"});
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        const std::vector<std::string> lines = engineLines(run.err);
        ASSERT_GE(lines.size(), c.lines.size()) << c.name << ":\n" << run.err;
        EXPECT_EQ(lines[0].substr(0, c.lines[0].size()), c.lines[0]) << c.name;
        const size_t tail = lines.size() - c.lines.size();
        for (size_t i = 1; i < c.lines.size(); ++i) {
            EXPECT_EQ(lines[tail + i], c.lines[i]) << c.name;
        }
        // The compiler may say more than one line of an error.
        if (c.shader == nullptr || std::string(c.name).rfind("compile error", 0) != 0) {
            EXPECT_EQ(lines.size(), c.lines.size()) << c.name << ":\n" << run.err;
        }
        RgbPicture frame;
        ASSERT_TRUE(readRgbPng(show.file("still.png"), frame)) << c.name;
        EXPECT_TRUE(near(pixelOf(frame, 400, 300), Rgb{0, 255, 0}, 1))
            << c.name << describe(pixelOf(frame, 400, 300));
    }
}

TEST(ShaderLayerErrorTest, EventsNamingAnUndeclaredUniformOrARefusedShaderStopTheScript) {
    // A name near one of the object's parameters gets a hint between the two lines.
    const struct {
        const char* shader;
        const char* event;
        std::vector<std::string> message;
    } cases[] = {
        {"uniform vec2 amount;\nvoid main() { gl_FragColor = vec4(amount, 0.0, 1.0); }\n",
         "@0 s.amount = 1",
         {"Undeclared parameter 'amount' for object s",
          "   did you mean `s.amount.x`? it is the nearest parameter of s"}},
        {"void main() { gl_FragColor = vec4(nothing); }\n", "@0 enable s",
         {"Undeclared object: s"}},
    };
    for (const auto& c : cases) {
        ShowFolder show;
        ASSERT_TRUE(show.write("data/s.frag", c.shader));
        writeShow(show, "s = shader (data/s.frag)", std::string(c.event) + "\n");
        const ProcessResult run = renderShow(show, {"--at", "@0", "--out", "still.png"});
        EXPECT_EQ(run.status, 1) << c.event;
        std::vector<std::string> expected = c.message;
        expected.push_back("data/script.txt(17): Script error");
        expected.push_back(std::string("   ") + c.event);
        const std::vector<std::string> lines = engineLines(run.err);
        ASSERT_GE(lines.size(), expected.size()) << run.err;
        const std::vector<std::string> last(lines.end() - expected.size(), lines.end());
        EXPECT_EQ(last, expected) << run.err;
    }
}

// The refusal is the object's only line, whatever else the file or the line would have
// been told.
TEST(ShaderLayerErrorTest, ADriverWithoutOpenGl2RefusesShadersAndPlaysTheRest) {
    const struct {
        const char* name;
        const char* shader;  // written as data/s.frag; null for red.frag's
        const char* objectLine;
    } cases[] = {
        {"a good shader", nullptr, "s = shader (data/red.frag)"},
        {"uniforms no parameter sets",
         "uniform mat3 warp;\nuniform sampler2D pic;\n"
         "void main() { gl_FragColor = vec4(warp[0], 1.0) + texture2D(pic, vec2(0.5)); }\n",
         "s = shader (data/s.frag)"},
        {"an unknown channel", nullptr, "s = shader (data/red.frag nothere)"},
        {"a one-dimensional spectrum",
         "uniform sampler1D texFFT;\nvoid main() { gl_FragColor = texture1D(texFFT, 0.1); }\n",
         "s = shader (data/s.frag)"},
    };
    for (const auto& c : cases) {
        ShowFolder show;
        if (c.shader != nullptr) {
            ASSERT_TRUE(show.write("data/s.frag", c.shader));
        }
        writeShow(show, c.objectLine, "@0 enable back\n");
        const ProcessResult run = renderShow(show, {"--at", "@0", "--out", "still.png"},
                                             {{"MESA_GL_VERSION_OVERRIDE", "1.4"}});
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        const std::vector<std::string> lines = engineLines(run.err);
        ASSERT_EQ(lines.size(), 3u) << c.name << ":\n" << run.err;
        EXPECT_EQ(lines[0].rfind("Shader objects need OpenGL 2.0; the driver offers OpenGL 1.4", 0),
                  0u)
            << c.name << ": " << lines[0];
        EXPECT_EQ(lines[1], "Could not load object shader as s") << c.name;
        EXPECT_EQ(lines[2], kObjectLine + c.objectLine) << c.name;
        RgbPicture frame;
        ASSERT_TRUE(readRgbPng(show.file("still.png"), frame)) << c.name;
        EXPECT_TRUE(near(pixelOf(frame, 400, 300), Rgb{0, 255, 0}, 1))
            << c.name << describe(pixelOf(frame, 400, 300));
    }
}

// With no X server vesk-render draws in an offscreen context, and shaders find their
// functions there: compiled, refused by the compiler or by an old driver, each says and
// draws what it does in the window.
TEST(ShaderLayerErrorTest, WithoutADisplayShadersGiveTheWindowsLinesAndPixels) {
    const struct {
        const char* name;
        const char* shader;     // written as data/s.frag
        const char* events;     // after "@0 enable back"
        const char* glVersion;  // what the driver claims; null for its own
        bool refused;
    } cases[] = {
        {"compiled", kRed, "@0 enable s\n", nullptr, false},
        {"compile error", "void main() { gl_FragColor = vec4(nothing); }\n", "", nullptr, true},
        {"OpenGL 1.4", kRed, "", "1.4", true},
    };
    for (const auto& c : cases) {
        ShowFolder show;
        ASSERT_TRUE(show.write("data/s.frag", c.shader));
        writeShow(show, "s = shader (data/s.frag)", c.events);
        const ProcessResult windowed =
            renderShow(show, {"--at", "@0", "--out", "window.png"},
                       {{"LIBGL_ALWAYS_SOFTWARE", "1"}, {"MESA_GL_VERSION_OVERRIDE", c.glVersion}});
        const ProcessResult offscreen = renderShow(show, {"--at", "@0", "--out", "offscreen.png"},
                                                   {{"DISPLAY", nullptr},
                                                    {"SDL_VIDEODRIVER", nullptr},
                                                    {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                                    {"MESA_GL_VERSION_OVERRIDE", c.glVersion}});
        ASSERT_EQ(windowed.status, 0) << c.name << ": " << windowed.err;
        ASSERT_EQ(offscreen.status, 0) << c.name << ": " << offscreen.err;
        EXPECT_EQ(engineLines(offscreen.err), engineLines(windowed.err)) << c.name;
        EXPECT_EQ(engineLines(windowed.err).empty(), !c.refused) << c.name << windowed.err;
        RgbPicture frame;
        ASSERT_TRUE(readRgbPng(show.file("offscreen.png"), frame)) << c.name;
        const Rgb expected = c.refused ? Rgb{0, 255, 0} : Rgb{255, 0, 0};
        EXPECT_TRUE(near(pixelOf(frame, 400, 300), expected, 1))
            << c.name << describe(pixelOf(frame, 400, 300));
        EXPECT_EQ(fileBytes(show.file("offscreen.png")), fileBytes(show.file("window.png")))
            << c.name;
    }
}

// A show without shaders asks nothing of the driver beyond OpenGL 1.1.
TEST(ShaderLayerErrorTest, AShowWithoutShadersDrawsTheSameOnAnOpenGl11Driver) {
    ShowFolder show;
    writeShow(show, "", "");
    const ProcessResult modern = renderShow(show, {"--at", "@0", "--out", "modern.png"});
    const ProcessResult old =
        renderShow(show, {"--at", "@0", "--out", "old.png"}, {{"MESA_GL_VERSION_OVERRIDE", "1.1"}});
    ASSERT_EQ(modern.status, 0) << modern.err;
    ASSERT_EQ(old.status, 0) << old.err;
    EXPECT_EQ(engineLines(old.err), std::vector<std::string>{});
    EXPECT_EQ(fileBytes(show.file("old.png")), fileBytes(show.file("modern.png")));
}

// The shader feeds its own buffer back with iTime and iFrame mixed in: every frame
// depends on every frame before it, and on how many there were.
void writeFeedbackShow(const ShowFolder& show) {
    ASSERT_TRUE(
        show.write("data/echo.frag",
                   "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                   "    vec2 uv = fragCoord / iResolution.xy;\n"
                   "    vec4 old = texture(iChannel0, uv * 0.98 + 0.01);\n"
                   "    float spot = step(length(uv - vec2(fract(iTime), 0.5)), 0.1);\n"
                   "    float count = mod(float(iFrame), 7.0) / 7.0;\n"
                   "    fragColor = vec4(max(old.rg * 0.9, vec2(spot, count)), count, 1.0);\n"
                   "}\n"));
    ASSERT_TRUE(
        show.script("Header\nEnd\nResources\ntrail = buffer 128\nEnd\n"
                    "Objects\necho = shader (data/echo.frag trail)\ngrab = layer (trail)\n"
                    "view = layer (trail)\nEnd\n"
                    "Script\n@0 pipe 1 = buffer 128\n@0 enable (1 echo grab)\n"
                    "@0 grab.renderToBuffer = 1\n@0 enable view\n@1 end\nEnd\n"));
}

TEST(ShaderLayerErrorTest, StillsAndRangesOfAFeedbackShaderMatchTheWholeRender) {
    ShowFolder show;
    writeFeedbackShow(show);
    const ProcessResult whole = renderShow(show, {"--out", "whole", "--fps", "20"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const ProcessResult range =
        renderShow(show, {"--out", "range", "--fps", "20", "--from", "@0.6"});
    ASSERT_EQ(range.status, 0) << range.err;
    const ProcessResult still =
        renderShow(show, {"--at", "@0.45", "--out", "still.png", "--fps", "20"});
    ASSERT_EQ(still.status, 0) << still.err;
    const std::string frame9 = fileBytes(show.file("whole/frame-000009.png"));
    ASSERT_FALSE(frame9.empty());
    EXPECT_EQ(fileBytes(show.file("still.png")), frame9);
    // The frames differ from each other, or the comparison below would prove little.
    EXPECT_NE(fileBytes(show.file("whole/frame-000012.png")),
              fileBytes(show.file("whole/frame-000013.png")));
    for (int frame = 12; frame <= 20; ++frame) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06d.png", frame);
        const std::string expected = fileBytes(show.file(std::string("whole/") + name));
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_EQ(fileBytes(show.file(std::string("range/") + name)), expected) << name;
    }
}

}  // namespace
