// scripts/release.sh all or nothing: a show it refuses and an out folder it cannot write
// are refused before any library or engine of a release is built, and a build or a copy
// that fails or a signal at any stage ends it with its status, naming the step, with no
// archive, no part file, nothing of its own in the temporary folder and no process left.
// A run that can make only the web release leaves no earlier run's archives of the show
// beside it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/release/ReleaseRun.h"
#include "tests/release/ReleaseShows.h"

namespace {

// A WAV file of noise, large enough that packing it into three archives takes seconds.
bool writeNoiseWav(const std::string& path) {
    const uint32_t dataBytes = 24u << 20;
    std::ofstream out(path, std::ios::binary);
    auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    put32(36 + dataBytes);
    out << "WAVEfmt ";
    put32(16);
    put16(1);
    put16(2);
    put32(44100);
    put32(44100 * 4);
    put16(4);
    put16(16);
    out << "data";
    put32(dataBytes);
    std::vector<uint32_t> block(1 << 16);
    uint32_t state = 12345;
    for (uint32_t written = 0; written < dataBytes; written += block.size() * 4) {
        for (uint32_t& word : block) word = state = state * 1664525u + 1013904223u;
        out.write(reinterpret_cast<const char*>(block.data()), block.size() * 4);
    }
    return static_cast<bool>(out);
}

std::string coloursShow() {
    return madeShowsFolder() + "/" + kColoursShow;
}

class ReleasesMade : public testing::Test {
protected:
    void SetUp() override {
        std::string reason;
        if (releasesUnavailable(reason)) GTEST_SKIP() << reason;
    }
};

using StoppedReleaseTest = ReleasesMade;

TEST_F(StoppedReleaseTest, OutFolderThatCannotBeWrittenIsRefusedBeforeAnyBuild) {
    ShowFolder show;
    ASSERT_TRUE(show.script("Header\nEnd\n"));
    ASSERT_TRUE(show.write("file", "a file, not a folder\n"));
    const std::string out = show.file("file/out");
    const ProcessResult run = runRelease(show.path(), out, 60);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(engineLines(run.err),
              std::vector<std::string>{"release: cannot write the archives into " + out + ": " +
                                       show.file("file") + " is not a folder"});
}

TEST_F(StoppedReleaseTest, ACompileErrorEndsTheReleaseWithNothingWritten) {
    ReleaseRun run(coloursShow(), {{"app/main.cpp", "\nthis is not C++;\n"}}, ReleaseCache::Shared);
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.wait(), 1) << run.err();
    EXPECT_TRUE(run.saidLine("release: building vesk for windows-x64 failed")) << run.err();
    run.expectNothingLeft();
}

// Builds that cannot run (make refuses the number of jobs) fail the first package of each
// system's libraries.
TEST_F(StoppedReleaseTest, AFailedLibraryBuildEndsTheReleaseWithNothingWritten) {
    ReleaseRun run(coloursShow(), {}, ReleaseCache::Empty, "none");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.wait(), 1) << run.err();
    EXPECT_TRUE(run.saidLine("release: building the libraries failed")) << run.err();
    run.expectNothingLeft();
    EXPECT_EQ(entriesOf(run.cacheFolder() + "/work"), std::vector<std::string>{})
        << "a library's build was left";
    for (const std::string& prefix : entriesOf(run.cacheFolder())) {
        EXPECT_EQ(entriesOf(run.cacheFolder() + "/" + prefix + "/.built"),
                  std::vector<std::string>{})
            << "a package was taken as built in " << prefix;
    }
}

// A show a release refuses, refused before any library of a release is built: in a cache
// of its own, where the libraries are not built yet, nothing is built (and should a build
// start, it fails at once, the jobs given to make being none).
struct RefusedFirst {
    const char* name;
    const char* resources;  // the Resources block's lines besides the layer's picture
    const char* events;     // the Script block's lines besides the layer's
    const char* line;       // the start of the line the release prints for the refusal
};

const RefusedFirst kRefusedFirst[] = {
    {"ScriptError", "", "@1 wobble back\n", "data/script.txt("},
    {"MissingPicture", "gone = image data/gone.png\n", "",
     "Unable to load an image: Couldn't open data/gone.png"},
    {"PictureThePageCannotRead", "anim = image data/anim.png\n", "",
     "release: data/anim.png: the web page cannot read this picture"},
    {"PictureNamedOtherwise", "named = image data/named.gif\n", "",
     "release: data/named.gif: a web release reads pictures as PNG, JPEG or BMP"},
};

class RefusedFirstTest : public testing::WithParamInterface<RefusedFirst>, public ReleasesMade {};

TEST_P(RefusedFirstTest, IsRefusedBeforeAnyLibraryIsBuilt) {
    const RefusedFirst& refused = GetParam();
    ShowFolder show;
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 255, 0, 0)));
    ASSERT_TRUE(show.picture("data/named.gif", solidPicture(8, 8, 0, 255, 0)));
    // A GIF of one pixel, which vesk reads and the page's decoder does not, under a PNG's
    // name.
    const char kGif[] =
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    ASSERT_TRUE(show.write("data/anim.png", std::string(kGif, sizeof kGif - 1)));
    ASSERT_TRUE(show.script(std::string("Header\nEnd\nResources\npic = image data/pic.png\n") +
                            refused.resources + "End\nObjects\nback = layer (pic)\nEnd\n" +
                            "Script\n@0 enable back\n" + refused.events + "@2 end\nEnd\n"));
    ReleaseRun run(show.path(), {}, ReleaseCache::Empty, "none");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.wait(), 1) << run.err();
    EXPECT_TRUE(run.waitForLine(refused.line)) << run.err();
    EXPECT_TRUE(
        run.saidLine("release: vesk would not play the show in " + show.path() + " as it is"))
        << run.err();
    EXPECT_EQ(entriesOf(run.cacheFolder()), std::vector<std::string>{"src"})
        << "the release libraries were begun";
    run.expectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Shows, RefusedFirstTest, testing::ValuesIn(kRefusedFirst),
                         [](const testing::TestParamInfo<RefusedFirst>& info) {
                             return std::string(info.param.name);
                         });

// A run that makes only the web release, its libraries' sources out of reach, takes the
// show's Windows and Linux archives of an earlier run out of the out folder, and says so;
// another show's archives stay.
TEST_F(StoppedReleaseTest, AWebReleaseAloneLeavesNoEarlierArchiveOfTheShow) {
    ReleaseRun run(coloursShow(), {}, ReleaseCache::Unfetchable);
    const std::string out = run.outFolder();
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    const std::string earlier = "an earlier run's archive\n";
    for (const char* archive : {"colours-windows-x64.zip", "colours-linux-x86_64.tar.gz",
                                "colours-web.zip", "other-windows-x64.zip"}) {
        ASSERT_TRUE(std::ofstream(out + "/" + archive) << earlier);
    }
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.wait(), 3) << run.err();
    const std::string removed =
        "release: removed colours-windows-x64.zip "
        "colours-linux-x86_64.tar.gz from " +
        out + ": they were of an earlier run";
    EXPECT_TRUE(run.saidLine(removed)) << run.err();
    run.expectOutFolderHolds({"colours-web.zip", "other-windows-x64.zip"});
    EXPECT_EQ(fileBytes(out + "/other-windows-x64.zip"), earlier);
    EXPECT_EQ(fileBytes(out + "/colours-web.zip").substr(0, 2), "PK");
}

// A folder where an archive or its part file goes: the copy or the rename fails, the step
// is named, the archives already in place go and the folder stays as it was.
struct InTheWay {
    const char* name;
    const char* folder;
};

const InTheWay kInTheWay[] = {
    {"PartFile", "colours-windows-x64.zip.part"},
    {"Archive", "colours-web.zip"},
};

class FailedCopyTest : public testing::WithParamInterface<InTheWay>, public ReleasesMade {};

TEST_P(FailedCopyTest, NamesTheStepAndWritesNothing) {
    ReleaseRun run(coloursShow(), {}, ReleaseCache::Shared);
    const std::string out = run.outFolder();
    const std::string folder = out + "/" + GetParam().folder;
    ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_TRUE(std::ofstream(folder + "/kept") << "not the release's\n");
    ASSERT_TRUE(run.start());
    EXPECT_EQ(run.wait(), 1) << run.err();
    EXPECT_TRUE(run.saidLine("release: writing the archives into " + out + " failed")) << run.err();
    EXPECT_TRUE(run.saidLine("release: nothing was written")) << run.err();
    run.expectOutFolderHolds({GetParam().folder});
    EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"kept"});
}

INSTANTIATE_TEST_SUITE_P(Folders, FailedCopyTest, testing::ValuesIn(kInTheWay),
                         [](const testing::TestParamInfo<InTheWay>& info) {
                             return std::string(info.param.name);
                         });

struct StoppedStage {
    const char* name;
    const char* line;    // the start of the stage's line on stderr
    const char* source;  // copied over to make the stage build again; nullptr: none
    bool ownCache;       // an empty release cache: the libraries are built
    bool bigShow;        // a show with a large soundtrack, which takes long to pack
    bool slowOut;        // an out folder that takes the first archive only when read
    int signal;          // sent once the line is seen
    bool toGroup;        // to the run's process group, as Ctrl-C sends it, or to the script
    const char* stage;   // the stage the script says it was stopped in
};

const StoppedStage kStages[] = {
    {"LibrariesSigint", "release: building zlib for ", nullptr, true, false, false, SIGINT, true,
     "building the libraries"},
    {"WebBuildSigint", "release: building vesk for the web", "web/main.cpp", false, false, false,
     SIGINT, true, "building vesk for the web"},
    {"WindowsBuildSigint", "release: building vesk for windows-x64", "app/main.cpp", false, false,
     false, SIGINT, true, "building vesk for windows-x64"},
    {"WindowsBuildSigterm", "release: building vesk for windows-x64", "app/main.cpp", false, false,
     false, SIGTERM, false, "building vesk for windows-x64"},
    {"LinuxBuildSigint", "release: building vesk for linux-x86_64", "app/main.cpp", false, false,
     false, SIGINT, true, "building vesk for linux-x86_64"},
    {"LinuxBuildSighup", "release: building vesk for linux-x86_64", "app/main.cpp", false, false,
     false, SIGHUP, false, "building vesk for linux-x86_64"},
    {"PackingSigint", "release: packing the archives", nullptr, false, true, false, SIGINT, true,
     "packing the archives"},
    {"WritingSigint", "release: writing the archives into ", nullptr, false, false, true, SIGINT,
     true, "writing the archives into "},
    {"WritingSigterm", "release: writing the archives into ", nullptr, false, false, true, SIGTERM,
     false, "writing the archives into "},
};

const char* signalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
}

// The colours show with a soundtrack of noise.
void writeBigShow(const TempDir& big) {
    mkdir(big.file("data").c_str(), 0755);
    std::ofstream(big.file("data/script.txt"))
        << fileBytes(coloursShow() + "/data/script.txt")
               .replace(0, 7, "Header\nmusic = data/noise.wav\n");
    ASSERT_TRUE(writeNoiseWav(big.file("data/noise.wav")));
    ASSERT_TRUE(writePng(big.file("data/pic.png"), solidPicture(8, 8, 10, 20, 30)));
}

class StoppedStageTest : public testing::WithParamInterface<StoppedStage>, public ReleasesMade {};

TEST_P(StoppedStageTest, ASignalEndsTheReleaseAtOnceWithNothingWritten) {
    const StoppedStage& stage = GetParam();
    TempDir big;
    std::string show = coloursShow();
    if (stage.bigShow) {
        show = big.path();
        ASSERT_NO_FATAL_FAILURE(writeBigShow(big));
    }
    std::vector<std::pair<std::string, std::string>> copies;
    if (stage.source != nullptr) copies.push_back({stage.source, "\n"});
    ReleaseRun run(show, copies, stage.ownCache ? ReleaseCache::Empty : ReleaseCache::Shared);
    const std::string out = run.outFolder();
    if (stage.slowOut) {
        // The first part file is a pipe no one reads: its copy waits until it is stopped.
        ASSERT_EQ(mkdir(out.c_str(), 0755), 0);
        ASSERT_EQ(mkfifo((out + "/colours-windows-x64.zip.part").c_str(), 0600), 0);
    }
    ASSERT_TRUE(run.start());
    ASSERT_TRUE(run.waitForLine(stage.line)) << run.err();
    ASSERT_EQ(kill(stage.toGroup ? -run.pid() : run.pid(), stage.signal), 0);
    EXPECT_EQ(run.wait(), 128 + stage.signal) << run.err();
    std::string stopped =
        std::string("release: stopped by ") + signalName(stage.signal) + " while " + stage.stage;
    if (stage.slowOut) stopped += out;
    EXPECT_TRUE(run.saidLine(stopped)) << run.err();
    if (stage.slowOut) {
        run.expectOutFolderHolds({});
    } else {
        run.expectNothingLeft();
    }
    if (stage.ownCache) {
        EXPECT_TRUE(entriesOf(run.cacheFolder() + "/work").empty()) << "a library's build was left";
        EXPECT_FALSE(pathExists(run.cacheFolder() + "/src.part"));
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stages, StoppedStageTest, testing::ValuesIn(kStages),
                         [](const testing::TestParamInfo<StoppedStage>& info) {
                             return std::string(info.param.name);
                         });
