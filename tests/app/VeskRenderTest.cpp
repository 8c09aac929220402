// vesk-render, run as a program in temporary show folders: stills, PNG frames, ranges
// that join exactly, show times in every form, and every refusal.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"

namespace {

namespace fs = std::filesystem;

Rgb pixelAt(const RgbPicture& picture, int x, int y) {  // y from the top
    const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

std::string frameName(int frame) {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06d.png", frame);
    return name;
}

// Top half red, bottom half blue; a "fade" layer ramps its brightness from 0 at 0 s to
// 1 at 2 s. extra lines go at the end of the Script block.
void writeShow(const ShowFolder& show, const std::string& header, const std::string& extra) {
    Picture picture = solidPicture(16, 16, 255, 0, 0);
    for (int y = 8; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) picture.set(x, y, 0, 0, 255);
    }
    ASSERT_TRUE(show.picture("data/pic.png", picture));
    ASSERT_TRUE(show.script("Header\n" + header +
                            "End\n"
                            "Resources\npic = image (data/pic.png -nearest)\nEnd\n"
                            "Objects\nfade = layer (pic)\nEnd\n"
                            "Script\n@0 enable fade\n"
                            "@0 fade.brightness = 0 to 1 in @2\n" +
                            extra + "End\n"));
}

// A spinning, noisy spot in a buffer pipe whose capture feeds back into itself, shown on
// the display: every frame depends on all the frames before it.
void writeTrailShow(const ShowFolder& show, const std::string& header = "") {
    Picture picture = solidPicture(16, 16, 40, 40, 40);
    for (int y = 0; y < 16; ++y) picture.set(y, y, 255, 220, 60);
    ASSERT_TRUE(show.picture("data/spot.png", picture));
    ASSERT_TRUE(show.script(
        "Header\n" + header +
        "End\n"
        "Resources\nspot = image (data/spot.png -repeat)\ntrail = buffer 256\nEnd\n"
        "Objects\necho = layer (trail)\nspot = layer (spot)\ngrab = layer (trail)\n"
        "view = layer (trail)\nEnd\n"
        "Script\n@0 pipe 1 = buffer 256\n@0 enable (1 echo spot grab)\n@0 enable (view)\n"
        "@0 echo.blending = 1\n@0 echo.alpha = 0.7\n@0 echo.zoom = 104\n@0 echo.rotate = 3\n"
        "@0 spot.blending = 2\n@0 spot.zoom = 25\n@0 spot.noise = 1\n"
        "@0 spot.rotate = 0 to 360 in @1\n"
        "@0 grab.renderToBuffer = 1\n@0 grab.feedback = 0.3\n@1 end\nEnd\n"));
}

ProcessResult render(const ShowFolder& show, const std::vector<std::string>& args) {
    return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
}

TEST(VeskRenderTest, HelpTellsWhatEachModeGives) {
    ShowFolder show;
    const ProcessResult run = render(show, {"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* text : {"usage: vesk-render --video FILE", "--out DIR", "--at TIME", "--quick",
                             "--full-catch-up", "--null", "--quality N", "@seconds", "#bar.beat"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text << " in:\n" << run.out;
    }
    EXPECT_TRUE(folderListing(show.path()) == std::set<std::string>({"data"}));
}

TEST(VeskRenderTest, RendersTheFrameAtAShowTimeUprightInEveryTimeForm) {
    ShowFolder show;
    // 90 beats per minute: beat 3 of bar 0 is 2000 ms, bar 0 beat 2.25 is 1500 ms.
    writeShow(show, "bpm = 90\n", "");
    for (const char* time : {"1500", "@1.5", "#0.2.25"}) {
        const ProcessResult run = render(show, {"--at", time, "--out", "one.png"});
        ASSERT_EQ(run.status, 0) << time << ": " << run.err;
        RgbPicture frame;
        ASSERT_TRUE(readRgbPng(show.file("one.png"), frame));
        ASSERT_EQ(frame.width, 800);
        ASSERT_EQ(frame.height, 600);
        EXPECT_TRUE(near(pixelAt(frame, 400, 100), Rgb{191, 0, 0}))
            << time << describe(pixelAt(frame, 400, 100));
        EXPECT_TRUE(near(pixelAt(frame, 400, 500), Rgb{0, 0, 191}))
            << time << describe(pixelAt(frame, 400, 500));
    }
}

TEST(VeskRenderTest, RefusesAShowWithoutEndTimeUnlessToIsGiven) {
    ShowFolder show;
    writeShow(show, "", "");
    const ProcessResult refused = render(show, {"--out", "frames"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(engineLines(refused.err),
              std::vector<std::string>{
                  "vesk-render: the show has no end time; give --to TIME to say where to stop"});
    EXPECT_FALSE(fs::exists(show.file("frames")));

    const ProcessResult bounded = render(show, {"--out", "frames", "--to", "@0.1", "--fps", "20"});
    EXPECT_EQ(bounded.status, 0) << bounded.err;
    EXPECT_TRUE(fs::exists(show.file("frames/frame-000002.png")));
    EXPECT_FALSE(fs::exists(show.file("frames/frame-000003.png")));
}

TEST(VeskRenderTest, WritesNumberedFramesWithProgressAndTellsHowToJoinThem) {
    ShowFolder show;
    writeShow(show, "music = data/song.ogg\n", "@0.5 end\n");
    const ProcessResult run = render(show, {"--out", "frames", "--fps", "10"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<std::string> expected = {"data", "data/pic.png", "data/script.txt", "frames"};
    for (int frame = 0; frame <= 5; ++frame) expected.insert("frames/" + frameName(frame));
    EXPECT_TRUE(folderListing(show.path()) == expected);
    EXPECT_NE(run.err.find("100% frame 6/6"), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("ffmpeg -framerate 10 -start_number 0 -i 'frames/frame-%06d.png' -ss "
                           "0.000 -i 'data/song.ogg'"),
              std::string::npos)
        << run.out;

    // Frame 3 is show time 300, and the still at 300 is the same picture.
    const ProcessResult single = render(show, {"--at", "300", "--fps", "10", "--out", "alone.png"});
    ASSERT_EQ(single.status, 0) << single.err;
    RgbPicture inSequence, alone;
    ASSERT_TRUE(readRgbPng(show.file("frames/frame-000003.png"), inSequence));
    ASSERT_TRUE(readRgbPng(show.file("alone.png"), alone));
    EXPECT_EQ(inSequence.rgb, alone.rgb);
    EXPECT_TRUE(near(pixelAt(alone, 10, 10), Rgb{38, 0, 0})) << describe(pixelAt(alone, 10, 10));
}

// Frames are numbered on one grid from the show's start (here 400 ms), whatever range
// is written, and runs repeat byte for byte.
TEST(VeskRenderTest, FromAndToPickTheRangeOnTheShowsFrameGrid) {
    ShowFolder show;
    writeShow(show, "", "@0 fade.noise = 1\n@0.4 start\n");
    const std::vector<std::string> args = {"--out", "a",    "--from", "#0.1",
                                           "--to",  "1120", "--fps",  "20"};
    const ProcessResult first = render(show, args);
    ASSERT_EQ(first.status, 0) << first.err;
    std::vector<std::string> again = args;
    again[1] = "b";
    const ProcessResult second = render(show, again);
    ASSERT_EQ(second.status, 0) << second.err;
    // #0.1 is 1000 ms at the default 60 beats per minute: frame 12 is 400 + 12 * 50 ms.
    EXPECT_TRUE(folderListing(show.file("a")) ==
                std::set<std::string>({frameName(12), frameName(13), frameName(14)}));
    for (int frame : {12, 13, 14}) {
        const std::string bytes = fileBytes(show.file("a/" + frameName(frame)));
        EXPECT_FALSE(bytes.empty()) << frame;
        EXPECT_EQ(bytes, fileBytes(show.file("b/" + frameName(frame)))) << frame;
    }
    RgbPicture frame;
    ASSERT_TRUE(readRgbPng(show.file("a/" + frameName(12)), frame));
    EXPECT_TRUE(near(pixelAt(frame, 400, 100), Rgb{128, 0, 0}, 4))
        << describe(pixelAt(frame, 400, 100));
}

// Renders the show whole and in two ranges with the given --size arguments: the same
// files, and the same still.
void joinsExactly(const ShowFolder& show, const std::vector<std::string>& size) {
    const auto render = [&](std::vector<std::string> args) {
        args.insert(args.end(), size.begin(), size.end());
        return runProgram(VESK_RENDER, args, show.path(), {{"SDL_AUDIODRIVER", "dummy"}});
    };
    const ProcessResult whole = render({"--out", "whole", "--fps", "20"});
    ASSERT_EQ(whole.status, 0) << whole.err;
    const ProcessResult before = render({"--out", "parts", "--fps", "20", "--to", "@0.47"});
    ASSERT_EQ(before.status, 0) << before.err;
    const ProcessResult after = render({"--out", "parts", "--fps", "20", "--from", "@0.47"});
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_NE(after.out.find("-start_number 10 "), std::string::npos) << after.out;

    const std::set<std::string> frames = folderListing(show.file("whole"));
    ASSERT_EQ(frames.size(), 21u);
    EXPECT_TRUE(folderListing(show.file("parts")) == frames);
    for (const std::string& name : frames) {
        EXPECT_TRUE(fileBytes(show.file("whole/" + name)) == fileBytes(show.file("parts/" + name)))
            << name << " of the joined ranges differs from the whole render";
    }

    const ProcessResult still = render({"--at", "700", "--fps", "20", "--out", "still.png"});
    ASSERT_EQ(still.status, 0) << still.err;
    EXPECT_TRUE(fileBytes(show.file("still.png")) ==
                fileBytes(show.file("whole/" + frameName(14))));
    // Drawn alone the same moment has no trails yet: the frames before it do matter here.
    const ProcessResult quick =
        render({"--at", "700", "--quick", "--fps", "20", "--out", "quick.png"});
    ASSERT_EQ(quick.status, 0) << quick.err;
    RgbPicture alone, inWhole;
    ASSERT_TRUE(readRgbPng(show.file("quick.png"), alone));
    ASSERT_TRUE(readRgbPng(show.file("whole/" + frameName(14)), inWhole));
    size_t differing = 0;
    for (size_t i = 0; i < alone.rgb.size(); ++i) differing += alone.rgb[i] != inWhole.rgb[i];
    EXPECT_GT(differing, 10000u);
}

// A long render split at any show time into ranges rendered apart gives the same files,
// trails and noise included, and a still is the same frame too: at the show's own size,
// at another aspect (letterboxed), and for a wide show.
TEST(VeskRenderTest, RangesRenderedApartJoinIntoTheWholeRenderByteForByte) {
    struct SizeCase {
        const char* header;
        std::vector<std::string> size;
    };
    const SizeCase cases[] = {{"", {}}, {"", {"--size", "1280x720"}}, {"size = 1280x720\n", {}}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::string(c.header) + (c.size.empty() ? "" : c.size[1]));
        ShowFolder show;
        writeTrailShow(show, c.header);
        joinsExactly(show, c.size);
    }
}

struct BadCall {
    std::vector<std::string> args;
    std::string line;  // the one line on stderr
};

// 250 bytes: the name itself fits a folder's 255, its hidden part file beside it does not.
const std::string kLongVideo = std::string(246, 'v') + ".mp4";
const std::string kLongStill = std::string(252, 's') + ".png";

// The show starts at 200 ms and ends at 5000 ms, at 120 beats per minute.
const BadCall kBadCalls[] = {
    {{"--out"}, "vesk-render: --out needs a value"},
    {{"--speed", "2", "--out", "x"},
     "vesk-render: unknown option '--speed' (see vesk-render --help)"},
    {{"--to", "100"},
     "vesk-render: say what to write: --video FILE, --out DIR or --at TIME --out FILE.png"},
    {{"--out", "x", "--video", "x.mp4"},
     "vesk-render: give one of --video, --out, --at and --null"},
    {{"--at", "1", "--video", "x.mp4"}, "vesk-render: give one of --video, --out, --at and --null"},
    {{"--at", "300"}, "vesk-render: --at needs --out FILE.png"},
    {{"--at", "300", "--to", "400", "--out", "x.png"},
     "vesk-render: --at renders one frame; it takes no --from or --to"},
    {{"--quick", "--out", "x"}, "vesk-render: --quick goes with --at"},
    {{"--at", "300", "--quick", "--full-catch-up", "--out", "x.png"},
     "vesk-render: --quick draws no frames before --at; it takes no --full-catch-up"},
    {{"--quality", "50", "--out", "x"}, "vesk-render: --quality goes with --video"},
    {{"--fps", "10", "--out", "x", "--fps", "20"}, "vesk-render: --fps is given twice"},
    {{"--fps", "0", "--out", "x"},
     "vesk-render: --fps needs a whole number from 1 to 1000, not '0'"},
    {{"--fps", "-5", "--out", "x"},
     "vesk-render: --fps needs a whole number from 1 to 1000, not '-5'"},
    {{"--fps", "99999999999999999999", "--out", "x"},
     "vesk-render: --fps needs a whole number from 1 to 1000, not '99999999999999999999'"},
    {{"--fps", "1001", "--out", "x"},
     "vesk-render: --fps needs a whole number from 1 to 1000, not '1001'"},
    {{"--video", "x", "--quality", "101"},
     "vesk-render: --quality needs a whole number from 0 to 100, not '101'"},
    {{"--video", "show.avi"},
     "vesk-render: cannot tell the video format of show.avi; name it .mp4, .mkv or .webm"},
    {{"--video", "show"},
     "vesk-render: cannot tell the video format of show; name it .mp4, .mkv or .webm"},
    {{"--at", "-5", "--out", "x.png"}, "vesk-render: --at: '-5' is before the show's time zero"},
    {{"--out", "x", "--from", "12.5"},
     "vesk-render: --from: '12.5' is not a time; write @seconds, #bar.beat or whole "
     "milliseconds (seconds take an @)"},
    {{"--out", "x", "--to", "4294967296"},
     "vesk-render: --to: '4294967296' is beyond the last show time, 4294967295 ms"},
    {{"--out", "x", "--from", "@0.1"},
     "vesk-render: --from @0.1 (100 ms) is before the show starts at 200 ms"},
    {{"--out", "x", "--to", "#2.2"},
     "vesk-render: --to #2.2 (5000 ms) is after the show ends at 4000 ms"},
    {{"--at", "@4.001", "--out", "x.png"},
     "vesk-render: --at @4.001 (4001 ms) is after the show ends at 4000 ms"},
    {{"--out", "x", "--from", "@2", "--to", "@1"},
     "vesk-render: --to @1 (1000 ms) is before --from @2 (2000 ms)"},
    {{"--out", "x", "--from", "1010", "--to", "1040", "--fps", "20"},
     "vesk-render: no frame lies from 1010 ms to 1040 ms at 20 frames per second"},
    {{"--out", "data/script.txt/frames"},
     "vesk-render: cannot write data/script.txt/frames: data/script.txt is not a folder"},
    {{"--at", "300", "--out", "data"}, "vesk-render: cannot write data: it is a folder"},
    {{"--at", "300", "--out", "no/x.png"},
     "vesk-render: cannot write no/x.png: there is no folder no"},
    {{"--video", "no/x.webm"}, "vesk-render: cannot write no/x.webm: there is no folder no"},
    {{"--video", "data/pic.png/x.mp4"},
     "vesk-render: cannot write data/pic.png/x.mp4: data/pic.png is not a folder"},
    {{"--at", "300", "--out", "data/pic.png/deeper/x.png"},
     "vesk-render: cannot write data/pic.png/deeper/x.png: data/pic.png is not a folder"},
    {{"--at", "300", "--out", "x.jpg"},
     "vesk-render: --at writes a PNG picture; name it .png, not x.jpg"},
    {{"--at", "300", "--out", "frames"},
     "vesk-render: --at writes a PNG picture; name it .png, not frames"},
    {{"--out", "x.jpg"},
     "vesk-render: --out DIR writes numbered PNG frames into a folder, not into x.jpg; for one "
     "picture give --at TIME --out FILE.png, for a video --video FILE"},
    {{"--out", "still.PNG"},
     "vesk-render: --out DIR writes numbered PNG frames into a folder, not into still.PNG; for "
     "one picture give --at TIME --out FILE.png, for a video --video FILE"},
    {{"--out", "show.mp4", "--fps", "10"},
     "vesk-render: --out DIR writes numbered PNG frames into a folder, not into show.mp4; for "
     "one picture give --at TIME --out FILE.png, for a video --video FILE"},
    {{"--video", kLongVideo},
     "vesk-render: cannot write " + kLongVideo +
         ": its name is too long; this folder takes 249 "
         "bytes at most"},
    {{"--at", "300", "--out", kLongStill},
     "vesk-render: cannot write " + kLongStill +
         ": its name is too long; this folder takes 255 "
         "bytes at most"},
};

TEST(VeskRenderTest, BadCallsGetOneLineAndStatusOneAndWriteNothing) {
    ShowFolder show;
    writeShow(show, "bpm = 120\n", "@0.2 start\n@4 end\n");
    const std::set<std::string> files = folderListing(show.path());
    for (const BadCall& call : kBadCalls) {
        const ProcessResult run = render(show, call.args);
        EXPECT_EQ(run.status, 1) << call.line;
        EXPECT_EQ(engineLines(run.err), std::vector<std::string>{call.line});
        EXPECT_EQ(run.out, "") << call.line;
        EXPECT_TRUE(folderListing(show.path()) == files) << call.line << " left files behind";
    }
}

// The show's end time is a time of the show: a still there, and a range that ends or
// begins there, are drawn. A folder that happens to have a picture's name takes frames.
TEST(VeskRenderTest, TheShowsEndTimeIsWithinTheShow) {
    ShowFolder show;
    writeShow(show, "bpm = 120\n", "@0.2 start\n@4 end\n");
    fs::create_directory(show.file("shots.png"));
    const std::vector<std::vector<std::string>> calls = {
        {"--at", "@4", "--out", "end.png", "--quick"},
        {"--out", "shots.png", "--from", "#2.0", "--to", "4000", "--fps", "20"},
    };
    for (const std::vector<std::string>& args : calls) {
        const ProcessResult run = render(show, args);
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
    }
    EXPECT_FALSE(fileBytes(show.file("end.png")).empty());
    // Frame 76 lies at 200 + 76 * 50 = 4000 ms.
    EXPECT_TRUE(folderListing(show.file("shots.png")) ==
                std::set<std::string>({frameName(76)}));
}

// The README's split of a render at 30 fps: the first part ends 1 ms before the frame at
// 12000 ms, which is the second part's first, so no frame is written twice.
TEST(VeskRenderTest, ARangeEndingJustBeforeAFrameLeavesItToTheNextRange) {
    ShowFolder show;
    writeShow(show, "", "@12.1 end\n");
    const std::vector<std::string> small = {"--fps", "30", "--size", "64x48"};
    const auto part = [&](const char* folder, const char* from, const char* to) {
        std::vector<std::string> args = {"--out", folder, "--from", from, "--to", to};
        args.insert(args.end(), small.begin(), small.end());
        const ProcessResult run = render(show, args);
        EXPECT_EQ(run.status, 0) << run.err;
    };
    part("first", "11900", "11999");
    part("second", "12000", "12100");
    // Frame k at k * 1000 / 30 ms: 357 at 11900, 360 at 12000, 363 at 12100.
    EXPECT_TRUE(folderListing(show.file("first")) ==
                std::set<std::string>({frameName(357), frameName(358), frameName(359)}));
    EXPECT_TRUE(folderListing(show.file("second")) ==
                std::set<std::string>(
                    {frameName(360), frameName(361), frameName(362), frameName(363)}));
}

// A start line after the end line leaves no time to draw, whatever is asked for.
TEST(VeskRenderTest, AShowThatEndsBeforeItStartsIsNamedAsTheFault) {
    ShowFolder show;
    writeShow(show, "", "@5 start\n@1 end\n");
    const std::vector<std::vector<std::string>> calls = {{"--null"},
                                                         {"--out", "frames"},
                                                         {"--at", "@3", "--out", "x.png"},
                                                         {"--null", "--to", "@2"}};
    for (const std::vector<std::string>& args : calls) {
        const ProcessResult run = render(show, args);
        EXPECT_EQ(run.status, 1) << args[0];
        EXPECT_EQ(
            engineLines(run.err),
            std::vector<std::string>{"vesk-render: the show ends at 1000 ms, before it starts "
                                     "at 5000 ms; give the script's end line a later time "
                                     "than its start line"});
    }
}

// Written to a file, progress is plain lines a log can hold, not a line redrawn with
// carriage returns.
TEST(VeskRenderTest, ProgressToAFileIsPlainLines) {
    ShowFolder show;
    writeShow(show, "", "@0.5 end\n");
    const ProcessResult run = render(show, {"--out", "frames", "--from", "@0.2", "--fps", "10"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
    const std::vector<std::string> lines = engineLines(run.err);
    ASSERT_EQ(lines.size(), 2u) << run.err;
    EXPECT_EQ(lines[0].rfind("catching up 100% frame 2/2 ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("100% frame 4/4 ", 0), 0u) << lines[1];
}

TEST(VeskRenderTest, WithoutArgumentsPrintsTheUsageAndFails) {
    ShowFolder show;
    const ProcessResult run = render(show, {});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("usage: vesk-render --video FILE", 0), 0u) << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
