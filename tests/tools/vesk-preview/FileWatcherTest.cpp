// A show's files are seen to change once they have been still, however the editor saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/GlWindow.h"
#include "tools/vesk-preview/FileWatcher.h"

namespace {

const uint32_t kSettleMs = 250;

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class FileWatcherTest : public testing::Test {
protected:
    void SetUp() override {
        script = dir.file("script.txt");
        picture = dir.file("picture.png");
        writeFile(script, "one");
        writeFile(picture, "pixels");
        watcher.watch({script, picture, dir.file("missing.3ds")});
    }
    // Polls at times from `from` in steps of 50 ms; the time of the first true, or 0.
    uint32_t firstChangeBetween(uint32_t from, uint32_t to) {
        for (uint32_t t = from; t <= to; t += 50) {
            if (watcher.poll(t)) return t;
        }
        return 0;
    }

    TempDir dir;
    std::string script, picture;
    FileWatcher watcher{kSettleMs};
};

TEST_F(FileWatcherTest, NothingChangedNothingReported) {
    EXPECT_EQ(firstChangeBetween(1000, 3000), 0u);
}

TEST_F(FileWatcherTest, ARewriteIsReportedOnceItHasBeenStill) {
    writeFile(script, "two lines");
    EXPECT_EQ(firstChangeBetween(1000, 3000), 1000u + kSettleMs);
    EXPECT_EQ(firstChangeBetween(3050, 5000), 0u) << "the change is reported once";
}

TEST_F(FileWatcherTest, ARenameOverTheFileIsSeen) {
    const std::string fresh = dir.file("picture.png.new");
    writeFile(fresh, "pixelz");  // same size: only the identity tells
    ASSERT_EQ(std::rename(fresh.c_str(), picture.c_str()), 0);
    EXPECT_NE(firstChangeBetween(1000, 3000), 0u);
}

TEST_F(FileWatcherTest, AFileStillBeingWrittenIsWaitedFor) {
    writeFile(script, "half");
    EXPECT_FALSE(watcher.poll(1000));
    EXPECT_FALSE(watcher.poll(1200));
    writeFile(script, "half and the rest");  // the writer goes on: the wait starts again
    EXPECT_FALSE(watcher.poll(1240));
    EXPECT_FALSE(watcher.poll(1400));
    EXPECT_TRUE(watcher.poll(1240 + kSettleMs));
}

TEST_F(FileWatcherTest, FilesThatAppearOrDisappearAreChanges) {
    writeFile(dir.file("missing.3ds"), "model");
    EXPECT_NE(firstChangeBetween(1000, 3000), 0u);
    ASSERT_EQ(unlink(script.c_str()), 0);
    EXPECT_NE(firstChangeBetween(4000, 6000), 0u);
}

}  // namespace
