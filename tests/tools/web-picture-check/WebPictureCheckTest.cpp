// web-picture-check, which a release runs on every picture of a show before it makes the
// web page: each file the page cannot read is named with why, and nothing can hold it up.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"

namespace {

struct CheckCase {
    const char* name;
    const char* file;
    // how the file is made in the folder: "png", "gif", "fifo", "folder" or "" (none)
    const char* make;
    const char* line;  // what the check prints, "" when the page can read it
};

const CheckCase kCases[] = {
    {"Png", "ok.png", "png", ""},
    {"Gif", "anim.gif", "gif",
     "release: anim.gif: the web page cannot read this picture (unknown image type)"},
    {"NamedPipe", "pipe.png", "fifo",
     "release: pipe.png: the web page cannot read this picture (it is not a file)"},
    {"Folder", "folder.png", "folder",
     "release: folder.png: the web page cannot read this picture (it is a folder)"},
    {"Missing", "gone.png", "",
     "release: gone.png: the web page cannot read this picture (cannot open it)"},
};

class WebPictureCheck : public testing::TestWithParam<CheckCase> {
protected:
    bool make(const CheckCase& c) {
        const std::string path = dir.file(c.file);
        const std::string kind = c.make;
        if (kind == "png") return writePng(path, solidPicture(3, 2, 10, 20, 30));
        if (kind == "gif") return dir.write(c.file, std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14));
        if (kind == "fifo") return mkfifo(path.c_str(), 0600) == 0;
        if (kind == "folder") return mkdir(path.c_str(), 0700) == 0;
        return true;
    }
    ProcessResult check(const std::vector<std::string>& files) {
        // A check stuck on a pipe would be killed after the wait and end with -1.
        return runProgram(WEB_PICTURE_CHECK, files, dir.path(), {}, 20);
    }
    ShowFolder dir;
};

TEST_P(WebPictureCheck, NamesWhatThePageCannotReadAndNeverWaits) {
    const CheckCase& c = GetParam();
    ASSERT_TRUE(make(c));
    const ProcessResult run = check({c.file});
    const std::string expected = c.line[0] == '\0' ? "" : std::string(c.line) + "\n";
    EXPECT_EQ(run.err, expected);
    EXPECT_EQ(run.status, expected.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Files, WebPictureCheck, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CheckCase>& info) {
                             return std::string(info.param.name);
                         });

// One unreadable picture among good ones fails the check, and only it is named.
TEST_F(WebPictureCheck, AmongGoodPicturesOnlyTheBadOneIsNamed) {
    for (const CheckCase& c : kCases) ASSERT_TRUE(make(c));
    const ProcessResult run = check({"ok.png", "pipe.png", "ok.png"});
    EXPECT_EQ(run.err,
              "release: pipe.png: the web page cannot read this picture (it is not a file)\n");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
