/*
 * Fills a show folder with small generated media and the given script, runs vesk-preview --check
 * in such a folder, and picks the warnings out of what it printed.
 */
#include "tests/check/CheckedShow.h"

#include <gtest/gtest.h>

#include "tests/app/OggTone.h"
#include "tests/app/RenderedFiles.h"
#include "tests/objects/MeshObjectModels.h"

// ASSERT_TRUE needs a void function and returns from this one alone, so after a failure the caller
// still goes on.
void writeCheckedShow(const ShowFolder& show, const std::string& script) {
    ASSERT_TRUE(show.picture("data/white.png", solidPicture(8, 8, 255, 255, 255)));
    TestModel model;
    model.meshes.push_back(cubeMesh("cube", 1.0f, ""));
    ASSERT_TRUE(writeBytes(show.file("data/cube.3ds"), encode3ds(model)));
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/music.ogg"), 1.0, kMusicSeconds, 440.0, 880.0));
    ASSERT_TRUE(show.write("data/pulse.frag",
                           "void mainImage(out vec4 c, in vec2 p) { c = vec4(bass); }\n"));
    ASSERT_TRUE(show.write("data/plain.frag",
                           "void mainImage(out vec4 c, in vec2 p) { c = vec4(1.0); }\n"));
    ASSERT_TRUE(show.write("data/sans.ttf", fileBytes(VESK_SOURCE_DIR "/data/DejaVuSans.ttf")));
    if (!script.empty()) {
        ASSERT_TRUE(show.script(script));
    }
}

ProcessResult runCheck(const std::string& folder) {
    return runProgram(VESK_PREVIEW, {"--check"}, folder, {{"DISPLAY", nullptr}});
}

std::vector<std::string> warningLines(const std::string& err) {
    std::vector<std::string> warnings;
    for (const std::string& line : engineLines(err)) {
        // rfind from position 0 can match only at the start of the line, so a later "warning: "
        // does not count.
        if (line.rfind("warning: ", 0) == 0) warnings.push_back(line);
    }
    return warnings;
}
