// A show's files are seen to change once the writing is over, however the editor saved:
// at once after a save, later for a writer that keeps its file open, and by stillness
// alone where the kernel tells nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/GlWindow.h"
#include "tools/vesk-preview/FileWatcher.h"

namespace {

const WatchTiming kTiming{30, 250, 2000};

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Not every machine's kernel tells of writes: inotify may be out of instances, or the
// folder's file system may not report. There the watcher has stamps alone, which the
// StampsOnly cases cover.
bool kernelTellsOfWritesIn(const TempDir& dir) {
    WriteEvents events;
    if (!events.isAvailable()) return false;
    const std::string probe = dir.file("probe.txt");
    events.watch({probe});
    writeFile(probe, "written");
    std::vector<WriteEvents::Kind> kinds;
    const bool heard = events.read(kinds) && kinds[0] == WriteEvents::Finished;
    unlink(probe.c_str());
    return heard;
}

const char* const kSilentKernel = "the kernel tells nothing of writes in this folder here";

class FileWatcherTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (events() && !kernelTellsOfWritesIn(dir)) GTEST_SKIP() << kSilentKernel;
        script = dir.file("script.txt");
        picture = dir.file("picture.png");
        writeFile(script, "one");
        writeFile(picture, "pixels");
        watcher.watch({script, picture, dir.file("missing.3ds")});
    }
    bool events() const { return GetParam(); }
    // Polls at times from `from` in steps of 10 ms; the time of the first true, or 0.
    uint32_t firstChangeBetween(uint32_t from, uint32_t to) {
        for (uint32_t t = from; t <= to; t += 10) {
            if (watcher.poll(t)) return t;
        }
        return 0;
    }

    TempDir dir;
    std::string script, picture;
    FileWatcher watcher{kTiming, GetParam()};
};

TEST_P(FileWatcherTest, NothingChangedNothingReported) {
    EXPECT_EQ(firstChangeBetween(1000, 4000), 0u);
}

TEST_P(FileWatcherTest, ASaveIsReportedOnceWhenItIsOver) {
    writeFile(script, "two lines");
    // Told of the closed file, the watcher waits only for a quiet moment; without the
    // kernel's word, for the files to hold still.
    EXPECT_EQ(firstChangeBetween(1000, 4000),
              1000 + (events() ? kTiming.quietMs : kTiming.settleMs));
    EXPECT_EQ(firstChangeBetween(4010, 8000), 0u) << "the change is reported once";
}

// Two saves of the same size within one second differ only below the second in their
// time of change: both are reloads.
TEST_P(FileWatcherTest, TwoSavesOfOneSizeWithinASecondAreBothSeen) {
    // At the start of a second of the file system's clock, so both saves fall within it.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    usleep(static_cast<useconds_t>((1000000000L - now.tv_nsec) / 1000 + 20000));
    writeFile(script, "two");
    const uint32_t first = firstChangeBetween(1000, 4000);
    EXPECT_NE(first, 0u);
    struct stat before {};
    ASSERT_EQ(stat(script.c_str(), &before), 0);
    usleep(30000);  // beyond the file system's clock tick
    writeFile(script, "six");
    struct stat after {};
    ASSERT_EQ(stat(script.c_str(), &after), 0);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec) << "the saves fell in two seconds";
    ASSERT_NE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_NE(firstChangeBetween(first + 10, first + 3000), 0u) << "the second save was missed";
}

TEST_P(FileWatcherTest, ARenameOverTheFileIsSeen) {
    const std::string fresh = dir.file("picture.png.new");
    writeFile(fresh, "pixelz");  // same size: only the identity tells
    EXPECT_EQ(firstChangeBetween(1000, 4000), 0u) << "a file beside the watched ones";
    ASSERT_EQ(std::rename(fresh.c_str(), picture.c_str()), 0);
    EXPECT_NE(firstChangeBetween(5000, 8000), 0u);
}

TEST_P(FileWatcherTest, FilesThatAppearOrDisappearAreChanges) {
    writeFile(dir.file("missing.3ds"), "model");
    EXPECT_NE(firstChangeBetween(1000, 4000), 0u);
    ASSERT_EQ(unlink(script.c_str()), 0);
    EXPECT_NE(firstChangeBetween(5000, 8000), 0u);
}

INSTANTIATE_TEST_SUITE_P(Watchers, FileWatcherTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "WithKernelEvents" : "StampsOnly");
                         });

// A writer at work on the script: it has opened the file for writing and not closed it.
class FileWatcherWritingTest : public testing::Test {
protected:
    void SetUp() override {
        if (!kernelTellsOfWritesIn(dir)) GTEST_SKIP() << kSilentKernel;
        writeFile(script, "old");
        watcher.watch({script});
        writer.open(script, std::ios::binary | std::ios::trunc);
    }

    TempDir dir;
    std::string script = dir.file("script.txt");
    FileWatcher watcher{kTiming};
    std::ofstream writer;
};

// A writer that pauses with its file open is not read half-way; once it closes the file,
// the change is reported at once.
TEST_F(FileWatcherWritingTest, AFileStillOpenForWritingIsWaitedFor) {
    writer << "Header" << std::flush;
    for (uint32_t t = 1000; t <= 2500; t += 10) {
        ASSERT_FALSE(watcher.poll(t)) << "read half-written at " << t;
    }
    writer << "\nEnd\n" << std::flush;
    writer.close();
    EXPECT_FALSE(watcher.poll(2510));
    EXPECT_TRUE(watcher.poll(2510 + kTiming.quietMs));
}

// A writer that keeps its file open for good is given up on once the file is still.
TEST_F(FileWatcherWritingTest, AWriterThatNeverClosesIsReadOnceTheFileIsStill) {
    writer << "Header\nEnd\n" << std::flush;
    EXPECT_FALSE(watcher.poll(1000));
    EXPECT_FALSE(watcher.poll(1000 + kTiming.openWriteMs - 10));
    EXPECT_TRUE(watcher.poll(1000 + kTiming.openWriteMs));
}

}  // namespace
