// vesk-render --video: finished videos made by the ffmpeg program, looked at with ffprobe
// and decoded back with ffmpeg.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/OggTone.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/VeskRenderSupport.h"

namespace {

namespace fs = std::filesystem;

const int kAudioRate = 44100;
const int kFps = 10;

#define SKIP_WITHOUT_FFMPEG()                                                                    \
    if (onPath("ffmpeg").empty() || onPath("ffprobe").empty()) {                                 \
        GTEST_SKIP() << "ffmpeg and ffprobe are not on PATH: install the ffmpeg package to run " \
                        "the video tests";                                                       \
    }

ProcessResult render(const ShowFolder& show, const std::vector<std::string>& args,
                     const char* path = std::getenv("PATH")) {
    return runProgram(VESK_RENDER, args, show.path(),
                      {{"SDL_AUDIODRIVER", "dummy"}, {"PATH", path}}, 120);
}

ProcessResult ffmpeg(const ShowFolder& show, const std::vector<std::string>& args) {
    std::vector<std::string> all = {"-v", "error", "-nostdin", "-y"};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(onPath("ffmpeg"), all, show.path(), {}, 120);
}

// One map of ffprobe's fields per stream, in stream order.
std::vector<std::map<std::string, std::string>> probeStreams(const ShowFolder& show,
                                                             const std::string& file) {
    const ProcessResult run =
        runProgram(onPath("ffprobe"),
                   {"-v", "error", "-count_frames", "-show_entries",
                    "stream=codec_type,codec_name,profile,pix_fmt,width,height,r_frame_rate,"
                    "nb_read_frames",
                    "-of", "compact=p=0", file},
                   show.path(), {}, 120);
    std::vector<std::map<std::string, std::string>> streams;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::map<std::string, std::string> fields;
        std::istringstream pairs(line);
        std::string pair;
        while (std::getline(pairs, pair, '|')) {
            const size_t equals = pair.find('=');
            if (equals != std::string::npos)
                fields[pair.substr(0, equals)] = pair.substr(equals + 1);
        }
        streams.push_back(fields);
    }
    return streams;
}

// The video's sound as mono 16-bit samples at 44.1 kHz.
std::vector<int16_t> decodeSound(const ShowFolder& show, const std::string& video) {
    const ProcessResult run =
        ffmpeg(show, {"-i", video, "-map", "0:a:0", "-ac", "1", "-ar", std::to_string(kAudioRate),
                      "-f", "s16le", "sound.raw"});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string bytes = fileBytes(show.file("sound.raw"));
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Frame n of the video as 800 x 600 RGB, top row first.
std::string decodeFrame(const ShowFolder& show, const std::string& video, int n) {
    const ProcessResult run =
        ffmpeg(show, {"-i", video, "-vf", "select=eq(n\\," + std::to_string(n) + ")", "-vsync", "0",
                      "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "frame.rgb"});
    EXPECT_EQ(run.status, 0) << run.err;
    return fileBytes(show.file("frame.rgb"));
}

std::string pngPixels(const std::string& path) {
    RgbPicture picture;
    if (!readRgbPng(path, picture)) return "";
    return std::string(picture.rgb.begin(), picture.rgb.end());
}

// Seconds into the samples at which the sound first grows louder than level (0..1),
// measured over 5 ms windows; -1 when it never does.
double firstLouderThan(const std::vector<int16_t>& samples, double level) {
    const size_t window = kAudioRate / 200;
    for (size_t from = 0; from + window <= samples.size(); from += window / 2) {
        double power = 0;
        for (size_t i = from; i < from + window; ++i) power += double(samples[i]) * samples[i];
        const double rms = std::sqrt(power / window) / 32768.0;
        if (rms > level) return static_cast<double>(from) / kAudioRate;
    }
    return -1;
}

// A striped picture whose brightness ramps over the first second, and, when
// music is given, a soundtrack line.
void writeShow(const ShowFolder& show, const std::string& music, const std::string& extra) {
    Picture picture = solidPicture(16, 16, 230, 40, 20);
    for (int y = 0; y < 16; y += 2) {
        for (int x = 0; x < 16; ++x) picture.set(x, y, 30, 90, 220);
    }
    ASSERT_TRUE(show.picture("data/pic.png", picture));
    ASSERT_TRUE(show.script("Header\n" + (music.empty() ? "" : "music = " + music + "\n") +
                            "End\nResources\npic = image data/pic.png\nEnd\n"
                            "Objects\nback = layer (pic)\nEnd\n"
                            "Script\n@0 enable back\n@0 back.brightness = 0.2 to 1 in @1\n"
                            "@0 back.rotate = 0 to 20 in @1\n" +
                            extra + "End\n"));
}

struct Format {
    const char* extension;
    const char* video;
    const char* audio;
};

const Format kFormats[] = {
    {".mp4", "h264", "aac"},
    {".mkv", "h264", "flac"},
    {".webm", "vp9", "opus"},
};

TEST(VeskRenderVideoTest, MakesAFinishedVideoWithItsSoundInEachFormat) {
    SKIP_WITHOUT_FFMPEG();
    ShowFolder show;
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/song.ogg"), 0.5, 3.0, 441.0, 1764.0));
    writeShow(show, "data/song.ogg", "@1 end\n");
    const ProcessResult frames = render(show, {"--out", "frames", "--fps", std::to_string(kFps)});
    ASSERT_EQ(frames.status, 0) << frames.err;
    for (const Format& format : kFormats) {
        const std::string video = std::string("show") + format.extension;
        const ProcessResult run = render(show, {"--video", video, "--fps", std::to_string(kFps)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find("Wrote " + video + ": 11 frames, 1.100 s"), std::string::npos)
            << run.out;
        EXPECT_FALSE(fs::exists(show.file("." + video + ".part")));

        const auto streams = probeStreams(show, video);
        ASSERT_EQ(streams.size(), 2u) << video;
        EXPECT_EQ(streams[0].at("codec_name"), format.video);
        EXPECT_EQ(streams[0].at("width"), "800");
        EXPECT_EQ(streams[0].at("height"), "600");
        EXPECT_EQ(streams[0].at("r_frame_rate"), "10/1");
        EXPECT_EQ(streams[0].at("nb_read_frames"), "11");
        EXPECT_EQ(streams[1].at("codec_name"), format.audio);
        const double seconds = static_cast<double>(decodeSound(show, video).size()) / kAudioRate;
        EXPECT_NEAR(seconds, 1.1, 0.03) << video;

        // Lossy, so near the PNG frame rather than equal to it.
        const double error =
            meanError(decodeFrame(show, video, 5), pngPixels(show.file("frames/frame-000005.png")));
        EXPECT_LT(error, 4.0) << video;
    }
}

// At show time t the soundtrack is t seconds in, as the engine plays it: a range's
// sound begins at its first frame, and a soundtrack that ends early is followed by
// silence up to the range's end.
TEST(VeskRenderVideoTest, TheSoundStartsAtTheRangesFirstFrame) {
    SKIP_WITHOUT_FFMPEG();
    ShowFolder show;
    // Quiet and low up to 1.0 s, loud and high from there to its end at 1.3 s.
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/song.ogg"), 1.0, 1.3, 441.0, 1764.0));
    writeShow(show, "data/song.ogg", "@0.2 start\n");
    const ProcessResult run = render(show, {"--video", "part.mp4", "--fps", std::to_string(kFps),
                                            "--from", "@0.6", "--to", "@1.5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<int16_t> sound = decodeSound(show, "part.mp4");
    EXPECT_NEAR(static_cast<double>(sound.size()) / kAudioRate, 1.0, 0.03);
    // The tones' levels are 0.15 and 0.6; halfway between their loudness is the change.
    EXPECT_NEAR(firstLouderThan(sound, 0.27), 0.4, 0.03);
    const size_t silentFrom = static_cast<size_t>(0.8 * kAudioRate);
    int loudest = 0;
    for (size_t i = silentFrom; i < sound.size(); ++i)
        loudest = std::max(loudest, std::abs(int(sound[i])));
    EXPECT_LT(loudest, 300) << "after the soundtrack's end";
}

// A 16:9 show rendered at 1080p: the video has that size, every frame and the whole
// sound, begun at the range's first frame as at the show's own size, and a still of the
// same size is its frame within the codec's error.
TEST(VeskRenderVideoTest, AWideShowRendersToA1080pVideo) {
    SKIP_WITHOUT_FFMPEG();
    ShowFolder show;
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/song.ogg"), 1.0, 2.0, 441.0, 1764.0));
    writeShow(show, "data/song.ogg\nsize = 1280x720", "@1.5 end\n");
    const std::string fps = std::to_string(kFps);
    const ProcessResult run = render(
        show, {"--video", "wide.mp4", "--size", "1920x1080", "--fps", fps, "--from", "@0.6"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto streams = probeStreams(show, "wide.mp4");
    ASSERT_EQ(streams.size(), 2u);
    EXPECT_EQ(streams[0].at("width"), "1920");
    EXPECT_EQ(streams[0].at("height"), "1080");
    EXPECT_EQ(streams[0].at("nb_read_frames"), "10");
    const std::vector<int16_t> sound = decodeSound(show, "wide.mp4");
    EXPECT_NEAR(static_cast<double>(sound.size()) / kAudioRate, 1.0, 0.03);
    EXPECT_NEAR(firstLouderThan(sound, 0.27), 0.4, 0.03);

    const ProcessResult still =
        render(show, {"--at", "@1", "--size", "1920x1080", "--fps", fps, "--out", "still.png"});
    ASSERT_EQ(still.status, 0) << still.err;
    EXPECT_LT(meanError(decodeFrame(show, "wide.mp4", 4), pngPixels(show.file("still.png"))), 4.0);
}

// Some players and sites refuse a video without sound: a show without music gets a
// silent track as long as its pictures. The name is ffmpeg's name for its standard
// output, with a pattern and a quote in it: none of that may mean anything but a file name.
TEST(VeskRenderVideoTest, AShowWithoutMusicGivesAVideoWithASilentTrack) {
    SKIP_WITHOUT_FFMPEG();
    for (const Format& format : kFormats) {
        ShowFolder show;
        writeShow(show, "", "@0.3 end\n");
        const std::string video = std::string("pipe:1 %d it's") + format.extension;
        SCOPED_TRACE(video);
        const ProcessResult run = render(show, {"--video", video, "--fps", std::to_string(kFps)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(folderListing(show.path()) ==
                    std::set<std::string>({"data", "data/pic.png", "data/script.txt", video}));
        const auto streams = probeStreams(show, "file:" + video);
        ASSERT_EQ(streams.size(), 2u);
        EXPECT_EQ(streams[0].at("codec_type"), "video");
        EXPECT_EQ(streams[0].at("nb_read_frames"), "4");
        EXPECT_EQ(streams[1].at("codec_name"), format.audio);
        const std::vector<int16_t> sound = decodeSound(show, "file:" + video);
        EXPECT_NEAR(static_cast<double>(sound.size()) / kAudioRate, 0.4, 0.03);
        int loudest = 0;
        for (int16_t sample : sound) loudest = std::max(loudest, std::abs(int(sample)));
        EXPECT_EQ(loudest, 0);
    }
}

TEST(VeskRenderVideoTest, QualityTradesFileSizeForFidelity) {
    SKIP_WITHOUT_FFMPEG();
    ShowFolder show;
    writeShow(show, "", "@0.2 end\n");
    for (const char* quality : {"10", "90"}) {
        const ProcessResult run =
            render(show, {"--video", std::string("q") + quality + ".mp4", "--fps",
                          std::to_string(kFps), "--quality", quality});
        ASSERT_EQ(run.status, 0) << run.err;
    }
    EXPECT_GT(fs::file_size(show.file("q90.mp4")), 2 * fs::file_size(show.file("q10.mp4")));
}

// At the best quality the picture stays 4:2:0 in the profile every player decodes,
// not x264's lossless High 4:4:4 Predictive.
TEST(VeskRenderVideoTest, TheBestQualityStaysInAProfileEveryPlayerDecodes) {
    SKIP_WITHOUT_FFMPEG();
    ShowFolder show;
    writeShow(show, "", "@0.2 end\n");
    const struct {
        const char* video;
        const char* profile;
    } cases[] = {{"best.mp4", "High"}, {"best.mkv", "High"}, {"best.webm", "Profile 0"}};
    for (const auto& c : cases) {
        const ProcessResult run =
            render(show, {"--video", c.video, "--fps", std::to_string(kFps), "--quality", "100"});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto streams = probeStreams(show, c.video);
        ASSERT_FALSE(streams.empty()) << c.video;
        EXPECT_EQ(streams[0].at("profile"), c.profile) << c.video;
        EXPECT_EQ(streams[0].at("pix_fmt"), "yuv420p") << c.video;
    }
}

// An ffmpeg that ends without a word: the line says how it ended and ends there.
TEST(VeskRenderVideoTest, FfmpegEndingWithoutAWordGivesOneCompleteLine) {
    ShowFolder show;
    writeShow(show, "", "@0.3 end\n");
    const struct {
        const char* script;
        const char* line;
    } cases[] = {{"exit 3", "vesk-render: ffmpeg failed with status 3"},
                 {"kill -KILL $$", "vesk-render: ffmpeg was ended by signal 9 (Killed)"}};
    for (const auto& c : cases) {
        ShowFolder programs;
        ASSERT_TRUE(programs.write("ffmpeg", std::string("#!/bin/sh\n") + c.script + "\n"));
        ASSERT_EQ(chmod(programs.file("ffmpeg").c_str(), 0755), 0);
        const std::set<std::string> files = folderListing(show.path());
        const ProcessResult run = render(show, {"--video", "show.mp4"}, programs.path().c_str());
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_EQ(engineLines(run.err).back(), c.line) << run.err;
        EXPECT_TRUE(folderListing(show.path()) == files) << c.script;
    }
}

TEST(VeskRenderVideoTest, WithoutFfmpegSaysWhatToInstall) {
    ShowFolder show;
    writeShow(show, "", "@0.3 end\n");
    const std::set<std::string> files = folderListing(show.path());
    TempDir emptyPath;
    const ProcessResult run = render(show, {"--video", "show.mp4"}, emptyPath.path().c_str());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(engineLines(run.err),
              std::vector<std::string>{"vesk-render: --video needs the ffmpeg program: install "
                                       "it (Debian package ffmpeg), or write PNG frames with "
                                       "--out DIR"});
    EXPECT_TRUE(folderListing(show.path()) == files);
}

// ffmpeg cannot read this soundtrack: its failure is the render's, with its own words,
// and the video that was there before is kept.
TEST(VeskRenderVideoTest, FfmpegsFailureIsTheRendersWithItsLastLines) {
    SKIP_WITHOUT_FFMPEG();
    ShowFolder show;
    ASSERT_TRUE(show.write("data/song.ogg", "not a sound at all\n"));
    ASSERT_TRUE(show.write("show.mp4", "an earlier video"));
    writeShow(show, "data/song.ogg", "@0.3 end\n");
    const std::set<std::string> files = folderListing(show.path());
    const ProcessResult run = render(show, {"--video", "show.mp4", "--fps", std::to_string(kFps)});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = engineLines(run.err);
    ASSERT_GE(lines.size(), 2u) << run.err;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "vesk-render: ffmpeg failed with status 1:"),
              1)
        << run.err;
    EXPECT_NE(run.err.find("song.ogg"), std::string::npos) << run.err;
    EXPECT_TRUE(folderListing(show.path()) == files);
    EXPECT_EQ(fileBytes(show.file("show.mp4")), "an earlier video");
}

}  // namespace
