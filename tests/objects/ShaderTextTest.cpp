// Reading shader files as text: the uniforms and entry form the engine finds, and the
// compiler's places turned into the file's own lines.
#include <gtest/gtest.h>

#include "objects/CompilerLog.h"
#include "objects/ShaderScan.h"
#include "objects/ShaderText.h"

namespace {

TEST(ShaderTextTest, FindsEveryDeclaredUniformWithItsTypeAndLine) {
    const ShaderScan scan = ShaderScan::read(
        "// uniform float commented;\n"
        "uniform float amount;\n"
        "/* uniform vec2 hidden;\n   still a comment */ uniform highp vec3 tint, glow;\n"
        "uniform vec4 weights[3];\n"
        "uniform\n  sampler2D  pic ;\n"
        "void mainImage(out vec4 c, in vec2 p) { c = vec4(amount); }\n");
    // The loop below indexes the expected table by the scan's own count, so a wrong count has to
    // stop the test before it reads past the table.
    ASSERT_EQ(scan.uniforms.size(), 5u);
    const struct {
        const char* name;
        const char* type;
        int arraySize;
        // Counted from 1, at the line that holds the name: pic is on 7, although its declaration
        // opens with the word uniform on 6.
        int line;
    } expected[] = {{"amount", "float", 0, 2},
                    {"tint", "vec3", 0, 4},
                    {"glow", "vec3", 0, 4},
                    {"weights", "vec4", 3, 5},
                    {"pic", "sampler2D", 0, 7}};
    for (size_t i = 0; i < scan.uniforms.size(); ++i) {
        EXPECT_EQ(scan.uniforms[i].name, expected[i].name);
        EXPECT_EQ(scan.uniforms[i].type, expected[i].type) << expected[i].name;
        EXPECT_EQ(scan.uniforms[i].arraySize, expected[i].arraySize) << expected[i].name;
        EXPECT_EQ(scan.uniforms[i].line, expected[i].line) << expected[i].name;
    }
    EXPECT_TRUE(scan.hasMainImage);
    // The break after the last line opens no ninth line.
    EXPECT_EQ(scan.lineCount, 8);
}

TEST(ShaderTextTest, TheFrontLeavesOutInputsTheFileDeclaresAndCountsItsLines) {
    // The file has no break at its end, and its last line still counts: one break, two lines.
    const ShaderScan scan = ShaderScan::read("uniform float iTime;\nvoid main() {}");
    EXPECT_FALSE(scan.hasMainImage);
    EXPECT_TRUE(scan.hasMain);
    EXPECT_EQ(scan.lineCount, 2);
    for (auto dialect : {ShaderText::Dialect::Desktop, ShaderText::Dialect::Es100}) {
        const std::string front = ShaderText::front(dialect, scan);
        EXPECT_EQ(front.find("uniform float iTime;"), std::string::npos);
        // iResolution is declared although this file never uses it, so only the file's own
        // declaration of iTime holds that line back.
        EXPECT_NE(front.find("uniform vec3 iResolution;"), std::string::npos);
        // Without a final break the file's first line would run on from the front's last one, and
        // line numbers would no longer split cleanly between the two.
        EXPECT_EQ(front.back(), '\n');
        // Comparing two truth values checks both directions: the desktop front must open with
        // #version, where GLSL wants it before any other code, and the ES front must not.
        EXPECT_EQ(front.find("#version") == 0, dialect == ShaderText::Dialect::Desktop);
        // Emscripten adds its own precision line unless it finds one of this form.
        EXPECT_EQ(front.find("precision highp float;") != std::string::npos,
                  dialect == ShaderText::Dialect::Es100);
    }
    // The dialect is chosen from the text of a GL version string.
    EXPECT_EQ(ShaderText::dialectOf("OpenGL ES 2.0 (WebGL 1.0)"), ShaderText::Dialect::Es100);
    EXPECT_EQ(ShaderText::dialectOf("2.1 Mesa 22.3.6"), ShaderText::Dialect::Desktop);
}

TEST(ShaderTextTest, FindsEveryNameDeclaredAtGlobalScope) {
    // The source mixes the forms a global name can take with names that must stay out: parameters,
    // struct fields, locals in nested braces and GL_ES, which is tested but not defined. The
    // commas inside vec3(1.0, 2.0, 3.0) must not end the declarator, or b would be missed.
    const ShaderScan scan = ShaderScan::read(
        "#define bass 0.5\n"
        "#define SHIFT(p) (p + 1.0)\n"
        "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
        "uniform highp float amount;\n"
        "const float mid = 0.5, treble = mid * 2.0;\n"
        "vec3 a = vec3(1.0, 2.0, 3.0), b[2];\n"
        "struct Ray { vec3 origin; float level; } ray;\n"
        "struct Hit { float t; };\n"
        "float beat(float t);\n"
        "float texFFT(vec2 p) { float iTime = p.x; { float inner; } return iTime; }\n"
        "Ray march(Ray r) { return r; }\n"
        "void mainImage(out vec4 fragColor, in vec2 fragCoord) { float local = bass; }\n");
    // Names come sorted by character code, capitals first, and bare: SHIFT without its parameter,
    // b without its size. A prototype such as beat's is enough, and a struct gives its type name
    // as well as the variable declared with it, Ray and ray.
    EXPECT_EQ(scan.globals,
              (std::vector<std::string>{"Hit", "Ray", "SHIFT", "a", "amount", "b", "bass", "beat",
                                        "mainImage", "march", "mid", "ray", "texFFT", "treble"}));
    EXPECT_TRUE(scan.declaresGlobally("beat"));
    EXPECT_FALSE(scan.declaresGlobally("iTime"));  // a local of texFFT's
    EXPECT_FALSE(scan.declaresGlobally("level"));  // a field of Ray's
    // declares answers for uniforms alone, while declaresGlobally takes in whatever holds the
    // name.
    EXPECT_TRUE(scan.declares("amount"));
    EXPECT_FALSE(scan.declares("mid"));  // a constant, no uniform
}

// Whatever the file declares at global scope, as anything, the front leaves to it: a
// second declaration or a macro of the same name would not compile.
TEST(ShaderTextTest, TheFrontNamesNothingTheFileDeclaresItself) {
    // A constant, function, array, struct or macro must hold a name back just as a uniform does.
    // With `const float mid = 0.5;` in the file, `uniform float mid;` has to vanish from the
    // front, though mid is no uniform of the file's.
    const struct {
        const char* name;
        const char* declared;  // at global scope
        const char* inFront;   // what the front says of the name when the file does not
    } cases[] = {
        {"iResolution", "vec3 iResolution = vec3(1.0);", "uniform vec3 iResolution;"},
        {"iTime", "const float iTime = 1.0;", "uniform float iTime;"},
        {"iFrame", "int iFrame() { return 0; }", "uniform int iFrame;"},
        {"iChannelResolution", "vec3 iChannelResolution[4];", "uniform vec3 iChannelResolution[4];"},
        {"beat", "float beat(float t) { return t; }", "uniform float beat;"},
        {"iChannel2", "uniform sampler2D iChannel2;", "uniform sampler2D iChannel2;"},
        {"channel1", "uniform sampler2D channel1;", "#define channel1 iChannel1"},
        {"bass", "struct bass { float v; };", "uniform float bass;"},
        {"mid", "const float mid = 0.5;", "uniform float mid;"},
        {"treble", "float treble;", "uniform float treble;"},
        {"level", "float level(vec2 p) { return p.x; }", "uniform float level;"},
        {"texFFT", "#define texFFT iChannel0", "uniform sampler2D texFFT;"},
        {"texture", "vec4 texture(sampler2D s, vec2 p) { return texture2D(s, p); }",
         "#define texture texture2D"},
        {"fragCoord", "vec2 fragCoord;", "vec2 fragCoord"},
    };
    for (const auto& c : cases) {
        // Every name used, so that the front would declare each it is asked to.
        const std::string uses = std::string("void main() { ") + c.name + "; }\n";
        // Both sources use the name in the same main, so the declaration is the one difference
        // between the two scans.
        const ShaderScan own = ShaderScan::read(std::string(c.declared) + "\n" + uses);
        const ShaderScan plain = ShaderScan::read(uses);
        EXPECT_TRUE(own.declaresGlobally(c.name)) << c.name;
        for (auto dialect : {ShaderText::Dialect::Desktop, ShaderText::Dialect::Es100}) {
            // The plain file proves that the front really writes this text. Without that, a
            // misspelt entry in the table would pass the absence check below unnoticed.
            EXPECT_NE(ShaderText::front(dialect, plain).find(c.inFront), std::string::npos)
                << c.name;
            EXPECT_EQ(ShaderText::front(dialect, own).find(c.inFront), std::string::npos)
                << c.name;
        }
    }
}

TEST(ShaderTextTest, CompilerPlacesBecomeTheFilesOwnLines) {
    // 20 lines in front, a file of 20 lines.
    const CompilerLog log("data/glow.frag", 20, 20);
    const struct {
        const char* driver;
        const char* expected;
    } cases[] = {
        {"0:32(5): error: `foo' undeclared", "data/glow.frag(12): error: `foo' undeclared"},
        {"0(23) : error C1008: undefined variable \"foo\"",
         "data/glow.frag(3): error C1008: undefined variable \"foo\""},
        {"ERROR: 0:21: 'foo' : undeclared identifier",
         "data/glow.frag(1): ERROR: 'foo' : undeclared identifier"},
        {"0:5(1): error: in the engine's front", "data/glow.frag: error: in the engine's front"},
        {"0:41(1): error: after the file", "data/glow.frag: error: after the file"},
        {"error: fragment shader lacks `main'",
         "data/glow.frag: error: fragment shader lacks `main'"},
    };
    for (const auto& c : cases) EXPECT_EQ(log.mapLine(c.driver), c.expected) << c.driver;
    // map takes a whole log: the empty line between the messages and the final break yield no
    // entries, and 33 becomes 13.
    const std::vector<std::string> lines = log.map("0:32(5): error: a\n\n0:33(1): error: b\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"data/glow.frag(12): error: a",
                                               "data/glow.frag(13): error: b"}));
}

}  // namespace
