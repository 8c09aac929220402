// Shader objects drawn by vesk-render: what the shader reads (its coordinates, the
// engine's inputs, its uniforms as parameters, its channels) and how the layer's
// parameters place and blend it, read back as pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/objects/ShaderShow.h"

namespace {

const char* const kGradient =
    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
    "    fragColor = vec4(fragCoord / iResolution.xy, 0, 1);\n"
    "}\n";

// The shader writes its own main and reads fragCoord as mainImage would.
const char* const kGradientOwnMain =
    "void main() {\n"
    "    gl_FragColor = vec4(fragCoord / iResolution.xy, 0.0, 1.0);\n"
    "}\n";

// The template a well-known shader site gives every new shader, pasted as it is there.
const char* const kPasted =
    "void mainImage( out vec4 fragColor, in vec2 fragCoord )\n"
    "{\n"
    "    // Normalized pixel coordinates (from 0 to 1)\n"
    "    vec2 uv = fragCoord/iResolution.xy;\n"
    "\n"
    "    // Time varying pixel color\n"
    "    vec3 col = 0.5 + 0.5*cos(iTime+uv.xyx+vec3(0,2,4));\n"
    "\n"
    "    // Output to screen\n"
    "    fragColor = vec4(col,1.0);\n"
    "}\n";

void writeShaderShow(const ShowFolder& show, const std::string& shader, const std::string& script,
                     const std::string& header = "") {
    ASSERT_TRUE(show.write("data/s.frag", shader));
    ASSERT_TRUE(show.script("Header\n" + header +
                            "End\nResources\nEnd\n"
                            "Objects\ns = shader (data/s.frag)\nEnd\n"
                            "Script\n@0 enable s\n" +
                            script + "End\n"));
}

TEST(ShaderLayerDrawTest, FragCoordRunsOverTheViewInBothEntryForms) {
    for (const char* shader : {kGradient, kGradientOwnMain}) {
        ShowFolder show;
        writeShaderShow(show, shader, "");
        const RgbPicture frame = stillAt(show, "@0");
        ASSERT_EQ(frame.width, 800) << shader;
        // Pixel centres: (0.5 / 800, 0.5 / 600) at the lower left, almost 1 at the upper right.
        EXPECT_TRUE(near(pixelOf(frame, 0, 599), Rgb{0, 0, 0}, 1))
            << shader << describe(pixelOf(frame, 0, 599));
        EXPECT_TRUE(near(pixelOf(frame, 799, 0), Rgb{255, 255, 0}, 1))
            << shader << describe(pixelOf(frame, 799, 0));
        EXPECT_TRUE(near(pixelOf(frame, 400, 150), Rgb{128, 191, 0}, 1))
            << shader << describe(pixelOf(frame, 400, 150));
    }
}

TEST(ShaderLayerDrawTest, APastedShaderDrawsAsItsSiteShowsIt) {
    ShowFolder show;
    writeShaderShow(show, kPasted, "");
    const RgbPicture frame = stillAt(show, "@0");
    // 0.5 + 0.5 cos(0, 2, 4) at the lower left, 0.5 + 0.5 cos(1, 3, 5) at the upper right.
    EXPECT_TRUE(near(pixelOf(frame, 0, 599), Rgb{255, 75, 44}, 2))
        << describe(pixelOf(frame, 0, 599));
    EXPECT_TRUE(near(pixelOf(frame, 799, 0), Rgb{196, 1, 164}, 2))
        << describe(pixelOf(frame, 799, 0));
}

TEST(ShaderLayerDrawTest, UniformsAreParametersRampedByTheScript) {
    ShowFolder show;
    // From @3 level ramps back from where it is; from @4 tint.y ramps up three times.
    writeShaderShow(show,
                    "uniform float level;\n"
                    "uniform vec3 tint, unused;\n"
                    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                    "    fragColor = vec4(level, tint.y, tint.z, 1.0);\n"
                    "}\n",
                    "@0 s.level = 0 to 1 in @2\n@0 s.tint.y = 0.5\n@1 s.tint.z = 1\n"
                    "@3 s.level = to 0.5 in @1\n"
                    "@4 s.tint.y = 0 to 1 in @0.5 every @1 times 3\n");
    const struct {
        const char* time;
        Rgb expected;
    } cases[] = {{"@0", {0, 128, 0}},       {"@1", {128, 128, 255}},   {"@2", {255, 128, 255}},
                 {"@3.5", {191, 128, 255}}, {"@4.25", {128, 128, 255}}, {"@5.25", {128, 128, 255}},
                 {"@6.25", {128, 128, 255}}, {"@7.25", {128, 255, 255}}};
    for (const auto& c : cases) {
        const RgbPicture frame = stillAt(show, c.time);
        EXPECT_TRUE(near(pixelOf(frame, 400, 300), c.expected, 1))
            << c.time << describe(pixelOf(frame, 400, 300));
    }
}

// Pasted shaders name their own functions, constants and variables as they please: a
// name the engine would give (an input, a level of the music, a helper) is then the
// file's own, and the file compiles and draws unchanged. Each reads 0.5 in red and
// green and 1 in blue at the picture's centre. Its channel 1 is a blue picture (channel
// 0 a red one: a sampler left unbound would read unit 0).
TEST(ShaderLayerDrawTest, AFilesOwnDeclarationsOfTheEnginesNamesAreItsOwn) {
    const struct {
        const char* name;
        const char* shader;
    } cases[] = {
        {"functions and constants",
         "float level(vec2 p) { return p.x; }\n"
         "const float mid = 0.5;\n"
         "float beat(float t) { return t * 0.5; }\n"
         "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
         "    fragColor = vec4(level(fragCoord / iResolution.xy), mid, beat(2.0), 1.0);\n"
         "}\n"},
        {"variables, a struct and a macro",
         "float treble;\n"
         "struct bass { float low; };\n"
         "#define texFFT 0.5\n"
         "vec2 iResolution = vec2(4.0);\n"
         "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
         "    treble = 1.0;\n"
         "    bass b = bass(fragCoord.x / (200.0 * iResolution.x));\n"
         "    fragColor = vec4(b.low, texFFT, treble, 1.0);\n"
         "}\n"},
        {"its own texture()",
         "vec4 texture(sampler2D s, vec2 p) { return texture2D(s, p) * vec4(1.0, 1.0, 0.5, 1.0); }\n"
         "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
         "    fragColor = texture(iChannel1, vec2(0.5)) * 2.0 + vec4(0.5, 0.5, 0.0, 0.0);\n"
         "}\n"},
        {"channel 1 declared as iChannel1",
         "uniform sampler2D iChannel1;\n"
         "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
         "    fragColor = texture2D(iChannel1, vec2(0.5)) + vec4(0.5, 0.5, 0.0, 0.0);\n"
         "}\n"},
        {"channel 1 declared as channel1",
         "uniform sampler2D channel1;\n"
         "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
         "    fragColor = texture2D(channel1, vec2(0.5)) + vec4(0.5, 0.5, 0.0, 0.0);\n"
         "}\n"},
        {"both names of channel 1 declared",
         "uniform sampler2D channel1, iChannel1;\n"
         "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
         "    fragColor = (texture(channel1, vec2(0.5)) + texture(iChannel1, vec2(0.5))) / 2.0\n"
         "                + vec4(0.5, 0.5, 0.0, 0.0);\n"
         "}\n"},
        {"own main with its own fragCoord",
         "vec2 fragCoord;\n"
         "void main() {\n"
         "    fragCoord = gl_FragCoord.xy;\n"
         "    gl_FragColor = vec4(fragCoord / iResolution.xy, 1.0, 1.0);\n"
         "}\n"},
    };
    for (const auto& c : cases) {
        ShowFolder show;
        ASSERT_TRUE(show.picture("data/red.png", solidPicture(8, 8, 255, 0, 0)));
        ASSERT_TRUE(show.picture("data/blue.png", solidPicture(8, 8, 0, 0, 255)));
        ASSERT_TRUE(show.write("data/s.frag", c.shader));
        ASSERT_TRUE(show.script("Header\nEnd\nResources\nred = image (data/red.png)\n"
                                "blue = image (data/blue.png)\nEnd\n"
                                "Objects\ns = shader (data/s.frag red blue)\nEnd\n"
                                "Script\n@0 enable s\nEnd\n"));
        const ProcessResult run = renderShow(show, {"--at", "@0", "--out", "still.png"});
        EXPECT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(engineLines(run.err), std::vector<std::string>{}) << c.name;
        RgbPicture frame;  // left empty by a refused show: then no pixel is near
        EXPECT_TRUE(readRgbPng(show.file("still.png"), frame)) << c.name;
        EXPECT_TRUE(near(pixelOf(frame, 400, 300), Rgb{128, 128, 255}, 1))
            << c.name << describe(pixelOf(frame, 400, 300));
    }
}

TEST(ShaderLayerDrawTest, TimeAndBeatAreTheShowsAtTheScriptsTempo) {
    ShowFolder show;
    // At 120 beats per minute, 1.5 s is beat 3.
    writeShaderShow(show,
                    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                    "    fragColor = vec4(iTime / 3.0, beat / 6.0, 0.0, 1.0);\n"
                    "}\n",
                    "", "bpm = 120\n");
    const RgbPicture frame = stillAt(show, "@1.5");
    EXPECT_TRUE(near(pixelOf(frame, 400, 300), Rgb{128, 128, 0}, 1))
        << describe(pixelOf(frame, 400, 300));
}

TEST(ShaderLayerDrawTest, ReadsABufferThatAHigherPipeFilledThisFrame) {
    ShowFolder show;
    Picture picture = solidPicture(16, 16, 255, 0, 0);
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) picture.set(x, y, 0, 0, 255);
    }
    ASSERT_TRUE(show.picture("data/pic.png", picture));
    // Both names of the channel, and the buffer's size through iChannelResolution.
    ASSERT_TRUE(
        show.write("data/s.frag",
                   "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                   "    vec2 uv = fragCoord / iResolution.xy;\n"
                   "    vec4 c = uv.x < 0.5 ? texture(iChannel0, uv) : texture2D(channel0, uv);\n"
                   "    fragColor = vec4(c.rb, iChannelResolution[0].x / 512.0, 1.0);\n"
                   "}\n"));
    ASSERT_TRUE(
        show.script("Header\nEnd\n"
                    "Resources\npic = image (data/pic.png -nearest)\nbuf = buffer 256\nEnd\n"
                    "Objects\nsrc = layer (pic)\ngrab = layer (buf)\n"
                    "s = shader (data/s.frag buf)\nEnd\n"
                    "Script\n@0 pipe 1 = buffer 256\n@0 enable (1 src grab)\n"
                    "@0 grab.renderToBuffer = 1\n@0 enable s\nEnd\n"));
    const RgbPicture frame = stillAt(show, "@0");
    // Red (the picture's top) in red, blue in green, 256 / 512 in blue.
    for (int x : {100, 700}) {
        EXPECT_TRUE(near(pixelOf(frame, x, 100), Rgb{255, 0, 128}, 1))
            << x << describe(pixelOf(frame, x, 100));
        EXPECT_TRUE(near(pixelOf(frame, x, 500), Rgb{0, 255, 128}, 1))
            << x << describe(pixelOf(frame, x, 500));
    }
}

TEST(ShaderLayerDrawTest, BlendsOverAPictureWithTheLayersAlphaAndItsOwn) {
    const struct {
        const char* name;
        float shaderAlpha;  // what the shader writes
        const char* lines;  // the layer's parameters
        Rgb expected;       // red drawn over blue
    } cases[] = {
        {"opaque", 0.5f, "", {255, 0, 0}},
        {"alpha parameter", 1.0f, "@0 s.blending = 1\n@0 s.alpha = 0.5\n", {128, 0, 128}},
        {"shader's alpha", 0.5f, "@0 s.blending = 1\n", {128, 0, 128}},
        {"additive", 1.0f, "@0 s.blending = 2\n@0 s.alpha = 0.5\n", {128, 0, 255}},
        {"tinted", 1.0f, "@0 s.r = 0.5\n@0 s.brightness = 0.5\n", {64, 0, 0}},
    };
    for (const auto& c : cases) {
        ShowFolder show;
        ASSERT_TRUE(show.picture("data/blue.png", solidPicture(8, 8, 0, 0, 255)));
        ASSERT_TRUE(show.write("data/s.frag",
                               "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
                               "    fragColor = vec4(1.0, 0.0, 0.0, " +
                                   std::to_string(c.shaderAlpha) + ");\n}\n"));
        ASSERT_TRUE(
            show.script(std::string("Header\nEnd\nResources\nblue = image (data/blue.png)\nEnd\n"
                                    "Objects\nback = layer (blue)\ns = shader (data/s.frag)\nEnd\n"
                                    "Script\n@0 enable (back s)\n") +
                        c.lines + "End\n"));
        const RgbPicture frame = stillAt(show, "@0");
        EXPECT_TRUE(near(pixelOf(frame, 400, 300), c.expected, 1))
            << c.name << describe(pixelOf(frame, 400, 300));
    }
}

TEST(ShaderLayerDrawTest, ZoomPosAndRotatePlaceTheWholePictureLikeALayers) {
    ShowFolder show;
    // Half size, moved 50 view units right: the whole gradient in x 400 .. 800.
    writeShaderShow(show, kGradient, "@0 s.zoom = 50\n@0 s.pos.x = 50\n");
    const RgbPicture frame = stillAt(show, "@0");
    EXPECT_TRUE(near(pixelOf(frame, 200, 300), Rgb{0, 0, 0}, 1))
        << describe(pixelOf(frame, 200, 300));
    EXPECT_TRUE(near(pixelOf(frame, 401, 449), Rgb{0, 0, 0}, 2))
        << describe(pixelOf(frame, 401, 449));
    EXPECT_TRUE(near(pixelOf(frame, 798, 151), Rgb{255, 255, 0}, 2))
        << describe(pixelOf(frame, 798, 151));

    ShowFolder turned;
    writeShaderShow(turned, kGradient, "@0 s.rotate = 180\n");
    const RgbPicture upsideDown = stillAt(turned, "@0");
    EXPECT_TRUE(near(pixelOf(upsideDown, 0, 599), Rgb{255, 255, 0}, 1))
        << describe(pixelOf(upsideDown, 0, 599));
}

}  // namespace
