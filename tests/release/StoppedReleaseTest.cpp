// scripts/release.sh all or nothing: an out folder it cannot write is refused before any
// build, and a build that fails or a signal at any stage ends it with its status, no
// archive, no part file, nothing of its own in the temporary folder and no process left.
// The engine's source is changed only inside the run's own mount namespace, where a copy
// is mounted over it: a newer copy makes a stage build again (and so last long enough to
// be stopped in), a broken one makes it fail.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <ctime>
#include <fstream>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/RenderedFiles.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/release/ReleaseShows.h"

namespace {

// Mounts each "copy source" pair of arguments before "--" over its source, then runs the
// rest.
const char* const kMountCopies =
    "while [ \"$1\" != -- ]; do\n"
    "  mount --bind \"$1\" \"$2\" || exit 97\n"
    "  shift 2\n"
    "done\n"
    "shift\n"
    "exec \"$@\"\n";

const char* const kMarker = "VESK_RELEASE_TEST_RUN";

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    return names;
}

// The command lines of the live processes whose environment holds the run's marker.
std::vector<std::string> processesMarked(const std::string& marker) {
    std::vector<std::string> found;
    const std::string wanted = std::string(kMarker) + "=" + marker;
    for (const std::string& pid : entriesOf("/proc")) {
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string environment = fileBytes("/proc/" + pid + "/environ");
        bool marked = false;
        for (size_t at = 0; at < environment.size() && !marked;) {
            const size_t end = environment.find('\0', at);
            marked = environment.compare(at, end - at, wanted) == 0;
            at = end == std::string::npos ? environment.size() : end + 1;
        }
        const std::string stat = fileBytes("/proc/" + pid + "/stat");
        const size_t state = stat.rfind(") ");
        if (marked && state != std::string::npos && stat[state + 2] != 'Z') {
            found.push_back(fileBytes("/proc/" + pid + "/cmdline"));
        }
    }
    return found;
}

// A copy of a source file of the repository with text appended, dated a day ahead: newer
// than any object, also one a run made while this one waited for the build folders, so
// that the run builds from it.
bool writeCopy(const std::string& source, const std::string& copy, const std::string& extra) {
    {
        std::ofstream out(copy, std::ios::binary);
        out << fileBytes(std::string(VESK_SOURCE_DIR) + "/" + source) << extra;
        if (!out) return false;
    }
    const timespec ahead = {time(nullptr) + 24 * 60 * 60, 0};
    const timespec times[2] = {ahead, ahead};
    return utimensat(AT_FDCWD, copy.c_str(), times, 0) == 0;
}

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

// One run of release.sh in a session and mount namespace of its own, with a temporary
// folder, an out folder and a release cache to look at afterwards.
class ReleaseRun {
public:
    // copies: pairs of (repository file, text appended) mounted over the file.
    ReleaseRun(const std::string& show, const std::vector<std::pair<std::string, std::string>>& copies,
               bool ownCache) {
        mkdir(tmpFolder().c_str(), 0755);
        std::vector<std::string> args = {"/usr/bin/unshare", "--mount"};
        if (geteuid() != 0) args.push_back("--map-root-user");
        args.insert(args.end(), {"/bin/sh", "-c", kMountCopies, "sh"});
        for (size_t i = 0; i < copies.size(); ++i) {
            const std::string copy = dir.file("copy" + std::to_string(i));
            ready = ready && writeCopy(copies[i].first, copy, copies[i].second);
            args.insert(args.end(), {copy, std::string(VESK_SOURCE_DIR) + "/" + copies[i].first});
        }
        args.insert(args.end(),
                    {"--", std::string(VESK_SOURCE_DIR) + "/scripts/release.sh", show, outFolder()});
        marker = std::to_string(getpid()) + "-" + std::to_string(++runs);
        const std::string tmp = tmpFolder();
        cache = ownCache ? dir.file("cache") : releaseCache();
        if (ownCache) {
            // Empty but for the sources, which are not fetched again.
            mkdir(cache.c_str(), 0755);
            ready = ready && symlink((releaseCache() + "/src").c_str(), (cache + "/src").c_str()) == 0;
        }
        // setsid: the run leads a process group of its own, as a command in a terminal does.
        program = std::make_unique<RunningProgram>(
            "/usr/bin/setsid", args, VESK_SOURCE_DIR,
            std::vector<std::pair<std::string, const char*>>{{"BUILD_DIR", VESK_BINARY_DIR},
                                                             {"TMPDIR", tmp.c_str()},
                                                             {"VESK_RELEASE_CACHE", cache.c_str()},
                                                             {kMarker, marker.c_str()}});
    }

    bool isStarted() const { return ready && program->isStarted(); }
    std::string err() const { return program->err(); }
    pid_t pid() const { return program->pid(); }
    // Waits for a line of stderr that starts with text; false when the run ends first.
    bool waitForLine(const std::string& text) {
        return waitUntil([&] { return hasLine(text) || program->hasEnded(); }, 1200) && hasLine(text);
    }
    int wait() { return program->wait(1200); }
    std::string outFolder() const { return dir.file("out"); }
    std::string tmpFolder() const { return dir.file("tmp"); }
    const std::string& cacheFolder() const { return cache; }
    // What the run left: its temporary folders (mktemp's tmp.*), anything in the out
    // folder, processes.
    void expectNothingLeft() const {
        EXPECT_FALSE(exists(outFolder())) << "the release wrote " << outFolder();
        for (const std::string& name : entriesOf(tmpFolder())) {
            EXPECT_NE(name.rfind("tmp.", 0), 0u) << "left in the temporary folder: " << name;
        }
        for (const std::string& process : processesMarked(marker)) {
            ADD_FAILURE() << "still running: " << process;
        }
    }

private:
    bool hasLine(const std::string& text) const {
        const std::string written = "\n" + program->err();
        return written.find("\n" + text) != std::string::npos;
    }

    static inline int runs = 0;
    TempDir dir;
    bool ready = true;
    std::string marker;
    std::string cache;
    std::unique_ptr<RunningProgram> program;
};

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
    ReleaseRun run(coloursShow(), {{"app/main.cpp", "\nthis is not C++;\n"}}, false);
    ASSERT_TRUE(run.isStarted());
    EXPECT_EQ(run.wait(), 1) << run.err();
    EXPECT_TRUE(run.err().find("\nrelease: building vesk for windows-x64 failed\n") != std::string::npos)
        << run.err();
    run.expectNothingLeft();
}

struct StoppedStage {
    const char* name;
    const char* line;      // the start of the stage's line on stderr
    const char* source;    // copied over to make the stage build again; nullptr: none
    bool ownCache;         // an empty release cache: the libraries are built
    bool bigShow;          // a show with a large soundtrack, which takes long to pack
    int signal;
    bool toGroup;          // to the run's process group, as Ctrl-C sends it, or to the script
    const char* stage;     // the stage the script says it was stopped in
};

const StoppedStage kStages[] = {
    {"LibrariesSigint", "release: building zlib for ", nullptr, true, false, SIGINT, true,
     "building the libraries"},
    {"WebBuildSigint", "release: building vesk for the web", "web/main.cpp", false, false, SIGINT,
     true, "building vesk for the web"},
    {"WindowsBuildSigterm", "release: building vesk for windows-x64", "app/main.cpp", false, false,
     SIGTERM, false, "building vesk for windows-x64"},
    {"LinuxBuildSighup", "release: building vesk for linux-x86_64", "app/main.cpp", false, false,
     SIGHUP, false, "building vesk for linux-x86_64"},
    {"PackingSigint", "release: packing the archives", nullptr, false, true, SIGINT, true,
     "packing the archives"},
};

const char* signalName(int signal) {
    return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "SIGHUP";
}

class StoppedStageTest : public testing::WithParamInterface<StoppedStage>, public ReleasesMade {};

TEST_P(StoppedStageTest, ASignalEndsTheReleaseAtOnceWithNothingWritten) {
    const StoppedStage& stage = GetParam();
    TempDir big;
    std::string show = coloursShow();
    if (stage.bigShow) {
        show = big.path();
        mkdir(big.file("data").c_str(), 0755);
        std::ofstream(big.file("data/script.txt"))
            << fileBytes(coloursShow() + "/data/script.txt")
                   .replace(0, 7, "Header\nmusic = data/noise.wav\n");
        ASSERT_TRUE(writeNoiseWav(big.file("data/noise.wav")));
        ASSERT_TRUE(writePng(big.file("data/pic.png"), solidPicture(8, 8, 10, 20, 30)));
    }
    std::vector<std::pair<std::string, std::string>> copies;
    if (stage.source != nullptr) copies.push_back({stage.source, "\n"});
    ReleaseRun run(show, copies, stage.ownCache);
    ASSERT_TRUE(run.isStarted());
    ASSERT_TRUE(run.waitForLine(stage.line)) << run.err();
    ASSERT_EQ(kill(stage.toGroup ? -run.pid() : run.pid(), stage.signal), 0);
    EXPECT_EQ(run.wait(), 128 + stage.signal) << run.err();
    const std::string stopped =
        std::string("release: stopped by ") + signalName(stage.signal) + " while " + stage.stage;
    EXPECT_TRUE(run.err().find("\n" + stopped + "\n") != std::string::npos) << run.err();
    run.expectNothingLeft();
    if (stage.ownCache) {
        EXPECT_TRUE(entriesOf(run.cacheFolder() + "/work").empty()) << "a library's build was left";
        EXPECT_FALSE(exists(run.cacheFolder() + "/src.part"));
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Stages, StoppedStageTest, testing::ValuesIn(kStages),
                         [](const testing::TestParamInfo<StoppedStage>& info) {
                             return std::string(info.param.name);
                         });
