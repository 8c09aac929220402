// vesk-render on a shader that reads the music: its levels, the "music" channel and the
// spectrum textures, read back from the frames of a tone that plays from 2 s to 3 s;
// and ranges and stills of it are the whole render's frames byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/TestSound.h"

namespace {

constexpr int kWidth = 512;  // one column per bin
constexpr int kHeight = 384;
// Exactly the centre of bin 2 of the analysis (1024 samples at 44.1 kHz): a bass note.
constexpr double kToneHz = 2.0 * TestSound::kRate / 1024.0;

// Four bands from the bottom up, a bin per column:
//   0: the channel's spectrum row, texFFT, texFFTSmoothed
//   1: the channel's waveform row, texFFTIntegrated / 100, bass
//   2 and 3: treble, level, mid
const char* const kShader =
    "void mainImage(out vec4 fragColor, in vec2 fragCoord) {\n"
    "    vec2 uv = fragCoord / iResolution.xy;\n"
    "    float x = uv.x;\n"
    "    if (uv.y < 0.25) {\n"
    "        fragColor = vec4(texture2D(iChannel0, vec2(x, 0.25)).r,\n"
    "                         texture2D(texFFT, vec2(x, 0.5)).r,\n"
    "                         texture2D(texFFTSmoothed, vec2(x, 0.5)).r, 1.0);\n"
    "    } else if (uv.y < 0.5) {\n"
    "        fragColor = vec4(texture2D(iChannel0, vec2(x, 0.75)).r,\n"
    "                         texture2D(texFFTIntegrated, vec2(x, 0.5)).r / 100.0, bass, 1.0);\n"
    "    } else {\n"
    "        fragColor = vec4(treble, level, mid, 1.0);\n"
    "    }\n"
    "}\n";

void writeToneShow(const ShowFolder& show) {
    TestSound sound(5.0);
    sound.addTone(kToneHz, 0.5, 2.0, 3.0);
    ASSERT_TRUE(sound.writeWav(show.file("data/tone.wav")));
    ASSERT_TRUE(show.write("data/music.frag", kShader));
    ASSERT_TRUE(show.script(
        "Header\nmusic = data/tone.wav\nEnd\n"
        "Resources\nEnd\n"
        "Objects\ns = shader (data/music.frag music)\nEnd\n"
        "Script\n@0 enable s\n@4 end\nEnd\n"));
}

ProcessResult render(const ShowFolder& show, const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--fps", "10", "--size", "512x384"};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(VESK_RENDER, all, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
}

// The frame's pixel in band (0 .. 3 from the bottom) at column x.
const unsigned char* pixel(const RgbPicture& frame, int band, int x) {
    const int y = kHeight - 1 - (band * kHeight / 4 + kHeight / 8);
    return &frame.rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
}

// The channel of band's pixels: the lowest and highest over the columns.
std::pair<int, int> spread(const RgbPicture& frame, int band, int channel) {
    int low = 255;
    int high = 0;
    for (int x = 0; x < kWidth; ++x) {
        low = std::min<int>(low, pixel(frame, band, x)[channel]);
        high = std::max<int>(high, pixel(frame, band, x)[channel]);
    }
    return {low, high};
}

class MusicShaderRenderTest : public testing::Test {
protected:
    void SetUp() override {
        writeToneShow(show);
        const ProcessResult whole = render(show, {"--out", "whole"});
        ASSERT_EQ(whole.status, 0) << whole.err;
    }
    RgbPicture frame(int index) {
        RgbPicture picture;
        char name[32];
        std::snprintf(name, sizeof name, "whole/frame-%06d.png", index);
        EXPECT_TRUE(readRgbPng(show.file(name), picture)) << name;
        return picture;
    }
    ShowFolder show;
};

TEST_F(MusicShaderRenderTest, ShaderReadsTheLevelsTheChannelAndTheSpectrumTextures) {
    const RgbPicture silence = frame(10);  // 1.0 s
    const RgbPicture tone = frame(29);     // 2.9 s
    const RgbPicture after = frame(31);    // 3.1 s
    if (HasFailure()) return;
    constexpr int kToneBin = 2;
    constexpr int kHighBin = 300;  // about 13 kHz

    // Silence: no spectrum, a flat waveform at its middle, no sum yet, no levels.
    EXPECT_EQ(spread(silence, 0, 0), std::make_pair(0, 0));
    EXPECT_EQ(spread(silence, 0, 1), std::make_pair(0, 0));
    const std::pair<int, int> flat = spread(silence, 1, 0);
    EXPECT_GE(flat.first, 127);
    EXPECT_LE(flat.second, 128);
    EXPECT_EQ(spread(silence, 1, 1), std::make_pair(0, 0));
    EXPECT_EQ(pixel(silence, 1, 0)[2], 0);  // bass
    EXPECT_EQ(pixel(silence, 2, 0)[1], 0);  // level

    // The tone: its bin loud in the channel (above -30 dB) and at about its amplitude in
    // texFFT and, after 0.9 s, in texFFTSmoothed; a far bin quiet; a waveform that swings.
    EXPECT_EQ(pixel(tone, 0, kToneBin)[0], 255);
    EXPECT_LT(pixel(tone, 0, kHighBin)[0], 40);
    EXPECT_NEAR(pixel(tone, 0, kToneBin)[1], 128, 20);
    EXPECT_NEAR(pixel(tone, 0, kToneBin)[2], 128, 20);
    const std::pair<int, int> swing = spread(tone, 1, 0);
    EXPECT_LT(swing.first, 80);
    EXPECT_GT(swing.second, 176);
    EXPECT_GT(pixel(tone, 1, 0)[2], 230);   // bass
    EXPECT_LT(pixel(tone, 2, 0)[0], 25);    // treble
    EXPECT_GT(pixel(tone, 2, 0)[1], 200);   // level
    // Over 0.9 s the bin's sum reached about 22: above 1, so it is no byte texture.
    const int sumAtTone = pixel(tone, 1, kToneBin)[1];
    EXPECT_NEAR(sumAtTone, 56, 15);

    // Just after: texFFT has fallen, the smoothed one has not yet, and the sum only grew.
    EXPECT_LT(pixel(after, 0, kToneBin)[1], 10);
    EXPECT_GT(pixel(after, 0, kToneBin)[2], 40);
    EXPECT_GT(pixel(after, 1, kToneBin)[1], sumAtTone);
}

TEST_F(MusicShaderRenderTest, RangesAndStillsAreTheWholeRendersFrames) {
    ASSERT_EQ(render(show, {"--out", "parts", "--to", "@2.45"}).status, 0);
    ASSERT_EQ(render(show, {"--out", "parts", "--from", "@2.45"}).status, 0);
    const std::set<std::string> frames = folderListing(show.file("whole"));
    ASSERT_EQ(frames.size(), 41u);
    EXPECT_TRUE(folderListing(show.file("parts")) == frames);
    for (const std::string& name : frames) {
        EXPECT_TRUE(fileBytes(show.file("whole/" + name)) == fileBytes(show.file("parts/" + name)))
            << name << " of the joined ranges differs from the whole render";
    }
    for (const char* at : {"@2.9", "@3.5"}) {
        SCOPED_TRACE(at);
        const ProcessResult still = render(show, {"--at", at, "--quick", "--out", "still.png"});
        ASSERT_EQ(still.status, 0) << still.err;
        const std::string frame = at[3] == '9' ? "frame-000029.png" : "frame-000035.png";
        EXPECT_TRUE(fileBytes(show.file("still.png")) == fileBytes(show.file("whole/" + frame)));
    }
}

}  // namespace
