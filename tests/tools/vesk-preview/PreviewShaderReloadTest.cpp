// A shader file is a file of the show: saving it reloads the show at the same time, and a
// shader that no longer compiles leaves the last good show playing, its declaration named
// in the title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"

namespace {

// Runs the preview against a show of one shader, saves that shader file again three times and
// reads each result from the window's centre pixel, its title and the program's error output. The
// picture goes from red to blue, stays blue through a shader that does not compile, and then turns
// green. The steps build on one another: the blue loaded by the first save is what the broken one
// must leave on screen.
const int kWait = 30;

// The colour expression stands on the file's second line, which is why a bad one is looked for as
// data/s.frag(2) below.
std::string shader(const std::string& colour) {
    return "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
           "    fragColor = " +
           colour + ";\n}\n";
}

TEST(PreviewShaderReloadTest, ASavedShaderIsDrawnAndABrokenOneKeepsTheLastGoodShow) {
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning());
    ShowFolder show;
    const std::string title = "shader-" + std::to_string(getpid());
    ASSERT_TRUE(show.write("data/s.frag", shader("vec4(1.0, 0.0, 0.0, 1.0)")));
    // The shader's declaration is line 7.
    ASSERT_TRUE(show.script("Header\ntitle = \"" + title +
                            "\"\nEnd\nResources\nEnd\n"
                            "Objects\ns = shader (data/s.frag)\nEnd\n"
                            "Script\n@0 enable s\nEnd\n"));
    RunningProgram preview(VESK_PREVIEW, {}, show.path(),
                           {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", screen.name().c_str()}});
    PreviewWindow window(screen.name());
    ASSERT_TRUE(window.find(title + "  ", kWait)) << preview.err();
    const auto centreBecomes = [&window](const Rgb& colour) {
        // Up to 300 looks 100 ms apart, because the reload lands at no fixed moment after the
        // save.
        for (int tries = 0; tries < kWait * 10; ++tries) {
            int rgb[3];
            window.pixel(400, 300, rgb);
            if (near(Rgb{rgb[0], rgb[1], rgb[2]}, colour, 2)) return true;
            usleep(100000);
        }
        return false;
    };
    ASSERT_TRUE(centreBecomes(Rgb{255, 0, 0}));

    usleep(50000);
    ASSERT_TRUE(show.write("data/s.frag", shader("vec4(0.0, 0.0, 1.0, 1.0)")));
    EXPECT_TRUE(centreBecomes(Rgb{0, 0, 255}));

    usleep(50000);
    ASSERT_TRUE(show.write("data/s.frag", shader("vec4(nothing)")));
    ASSERT_TRUE(window.waitForTitle(
        [](const std::string& line) {
            return line.find("script error at data/script.txt(7)") != std::string::npos;
        },
        kWait))
        << window.title();
    EXPECT_NE(preview.err().find("data/s.frag(2): "), std::string::npos) << preview.err();
    // Blue was already there before the broken save, so a look made at once would prove little;
    // the wait gives a failed reload time to spoil the picture.
    usleep(300000);
    EXPECT_TRUE(centreBecomes(Rgb{0, 0, 255})) << "the last good show is gone";

    usleep(50000);
    ASSERT_TRUE(show.write("data/s.frag", shader("vec4(0.0, 1.0, 0.0, 1.0)")));
    EXPECT_TRUE(centreBecomes(Rgb{0, 255, 0}));
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview.wait(kWait), 0) << preview.err();
}

}  // namespace
