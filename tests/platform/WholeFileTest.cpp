// Files read whole: what is read, and what each kind of path that gives no file is told
// apart as, before anything is read from it where it could block or never end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/WholeFile.h"
#include "tests/support/GlWindow.h"

namespace {

using Result = WholeFile::Result;

// Longer than the reader's chunk, so that it takes more than one read.
std::string severalChunks() {
    std::string text;
    for (int i = 0; text.size() < 200000; ++i) text += std::to_string(i) + ' ';
    return text;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(WholeFileTest, ReadsTheWholeFileIntoEitherKindOfBytes) {
    TempDir dir;
    for (const std::string& contents :
         {std::string(), std::string("a\0b\r\n", 5), severalChunks()}) {
        const std::string path = dir.file("file");
        writeFile(path, contents);
        std::string text = "left over";
        EXPECT_EQ(WholeFile::read(path, WholeFile::kAnyLength, text), Result::Read);
        EXPECT_EQ(text, contents);
        std::vector<unsigned char> bytes = {1, 2, 3};
        EXPECT_EQ(WholeFile::read(path, contents.size(), bytes), Result::Read);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), contents);
    }
}

// A file as long as the limit is read; one byte more is refused, whether the file tells
// its length first or only its end tells it (/proc's files announce none).
TEST(WholeFileTest, RefusesAFileLongerThanTheLimit) {
    TempDir dir;
    const std::string path = dir.file("file");
    const std::string contents = severalChunks();
    writeFile(path, contents);
    const size_t length = contents.size();
    std::string bytes;
    EXPECT_EQ(WholeFile::read(path, length, bytes), Result::Read);
    EXPECT_EQ(WholeFile::read(path, length - 1, bytes), Result::TooLarge);
    EXPECT_TRUE(bytes.empty());
    ASSERT_EQ(WholeFile::read("/proc/self/status", WholeFile::kAnyLength, bytes), Result::Read);
    const size_t statusLength = bytes.size();
    ASSERT_GT(statusLength, 10u);
    EXPECT_EQ(WholeFile::read("/proc/self/status", 10, bytes), Result::TooLarge);
    EXPECT_TRUE(bytes.empty());
}

// What is no file to read gives its own result at once, and leaves no bytes: a named
// pipe without a writer and a device that never ends are not read at all. (A file that
// opens and fails to read is the script reader's case, tests/script/ScriptFileTest.)
TEST(WholeFileTest, TellsWhatIsNoFileToReadApart) {
    TempDir dir;
    ASSERT_EQ(mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0644), 0);
    const struct Case {
        const char* what;
        std::string path;
        Result result;
    } cases[] = {
        {"a missing file", dir.file("gone"), Result::CannotOpen},
        {"a folder", dir.file("folder"), Result::Folder},
        {"a named pipe", dir.file("pipe"), Result::NotAFile},
        {"a device that never ends", "/dev/zero", Result::NotAFile},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = {1, 2, 3};
        EXPECT_EQ(WholeFile::read(c.path, WholeFile::kAnyLength, bytes), c.result) << c.what;
        EXPECT_TRUE(bytes.empty()) << c.what;
    }
}

}  // namespace
