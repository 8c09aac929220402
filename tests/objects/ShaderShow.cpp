/*
 * Runs the real vesk-render in a show's folder, reads the still it writes back into memory and
 * looks up single pixels there.
 */
#include "tests/objects/ShaderShow.h"

#include <gtest/gtest.h>

ProcessResult renderShow(const ShowFolder& show, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, const char*>>& environment) {
    std::vector<std::pair<std::string, const char*>> env = {{"SDL_AUDIODRIVER", "dummy"}};
    env.insert(env.end(), environment.begin(), environment.end());
    return runProgram(VESK_RENDER, args, show.path(), env);
}

RgbPicture stillAt(const ShowFolder& show, const std::string& time) {
    RgbPicture picture;
    const ProcessResult run = renderShow(show, {"--at", time, "--out", "still.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    // A failed run does not stop here, since EXPECT only records it.
    EXPECT_TRUE(readRgbPng(show.file("still.png"), picture)) << run.err;
    return picture;
}

Rgb pixelOf(const RgbPicture& picture, int x, int y) {
    // Outside the picture each channel is -1, which no stored byte can equal.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return Rgb{-1, -1, -1};
    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}
