// Finding and reading blocks, line counting and the plain diagnostics of the file reader.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "script/ScriptParser.h"
#include "script/ScriptSource.h"
#include "tests/script/ScriptRun.h"

namespace {

using Lines = std::vector<std::string>;

TEST(ScriptFile, BlocksMayStandInAnyOrder) {
    const std::string usual =
        "Header\ntitle = t\nEnd\nResources\nlogo = image a.png\nEnd\n"
        "Objects\nback = layer (logo)\nEnd\nScript\n@1 end\nEnd\n";
    const std::string shuffled =
        "Script\n@1 end\nEnd\nObjects\nback = layer (logo)\nEnd\n"
        "Resources\nlogo = image a.png\nEnd\nHeader\ntitle = t\nEnd\n";
    const std::vector<ScriptRun::Phase> all = {ScriptRun::Header, ScriptRun::Resources,
                                               ScriptRun::Objects, ScriptRun::Script};
    const ScriptRun a = ScriptRun::of(usual, all);
    const ScriptRun b = ScriptRun::of(shuffled, all);
    EXPECT_TRUE(a.result);
    EXPECT_TRUE(b.result);
    EXPECT_EQ(a.calls, b.calls);
    EXPECT_EQ(a.calls,
              (Lines{"setHeaderValue(Title, t)", "declareImage(logo, a.png, 0x2601, 0x2900)",
                     "declareObject(back, layer, 1, [logo])", "setEndTime(1000)"}));
    EXPECT_TRUE(b.errors.empty());
}

TEST(ScriptFile, NameLineIsCleanedButCaseSensitive) {
    const ScriptRun commented =
        ScriptRun::of("  Header   // settings\r\ntitle = a\nEnd\n", {ScriptRun::Header});
    EXPECT_TRUE(commented.result);
    EXPECT_EQ(commented.calls, (Lines{"setHeaderValue(Title, a)"}));

    const ScriptRun quoted = ScriptRun::of("\"Header\"\ntitle = q\nEnd\n", {ScriptRun::Header});
    EXPECT_EQ(quoted.calls, (Lines{"setHeaderValue(Title, q)"}));

    const ScriptRun lower = ScriptRun::of("header\ntitle = a\nEnd\n", {ScriptRun::Header});
    EXPECT_FALSE(lower.result);
    EXPECT_EQ(lower.errors, (Lines{"Could not find Header block from data/script.txt"}));
    EXPECT_TRUE(lower.calls.empty());
}

TEST(ScriptFile, CrLfAndCommentsReadLikePlainLines) {
    const ScriptRun run = ScriptRun::of(
        "Header\r\n// only a comment\r\ntitle = \"a // b\" // c\r\n\r\nmusic = m.ogg\r\nEnd\r\n"
        "title = outside\r\n",
        {ScriptRun::Header});
    EXPECT_TRUE(run.result);
    // The comment cut happens before tokenizing, also inside quotes.
    EXPECT_EQ(run.calls, (Lines{"setHeaderValue(Title, a)", "setHeaderValue(Music, m.ogg)"}));
}

TEST(ScriptFile, BlockWithoutEndRunsToTheEndOfTheFileAndLaterLookupsStillWork) {
    const ScriptRun objects =
        ScriptRun::of("Header\ntitle = h\nEnd\nObjects\na = camera ()\nb = 3ds (x.3ds)",
                      {ScriptRun::Objects, ScriptRun::Header});
    EXPECT_TRUE(objects.result);
    EXPECT_EQ(objects.calls,
              (Lines{"declareObject(a, camera, 0, [])", "declareObject(b, 3ds, 1, [x.3ds])",
                     "setHeaderValue(Title, h)"}));

    const ScriptRun script =
        ScriptRun::ofScript("Sub:s\n@0 start\nEnd\nScript\n@1 run (s)\n@2 run (s)\n");
    EXPECT_TRUE(script.result);
    EXPECT_EQ(script.calls, (Lines{"setStartTime(1000)", "setStartTime(2000)"}));

    const ScriptRun unended = ScriptRun::ofScript("Script\n@1 end\nHeader\n");
    EXPECT_FALSE(unended.result);
    EXPECT_EQ(unended.errors,
              (Lines{"data/script.txt(3): Syntax error", "   Header",
                     "   the block above has no `End`: write `End` on the line before `Header`"}));
}

TEST(ScriptFile, DiagnosticNamesTheLinesPlaceInTheFile) {
    std::string script;
    for (int i = 1; i < 20; ++i) script += "// filler " + std::to_string(i) + "\n";
    script += "Script\n\n@1 bad line here\nEnd\n";  // name line 20, empty 21, error 22
    const ScriptRun run = ScriptRun::ofScript(script);
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.errors, (Lines{"data/script.txt(22): Syntax error", "   @1 bad line here"}));
}

// Editors on Windows begin a UTF-8 file with a byte order mark: the first line is still
// the block name, and every line keeps its number.
TEST(ScriptFile, ByteOrderMarkAtTheStartIsSkipped) {
    const ScriptRun run =
        ScriptRun::of("\xEF\xBB\xBFHeader\ntitle = a\nTitle = b\nEnd\n", {ScriptRun::Header});
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls, (Lines{"setHeaderValue(Title, a)"}));
    EXPECT_EQ(run.errors, (Lines{"data/script.txt(3): Undeclared identifier", "   Title = b",
                                 "   did you mean `title = b`? `Title` is no header key"}));
    // Only at the start: elsewhere those bytes are a line's own.
    const ScriptRun inside =
        ScriptRun::of("Header\n\xEF\xBB\xBFtitle = a\nEnd\n", {ScriptRun::Header});
    EXPECT_FALSE(inside.result);
    EXPECT_EQ(inside.errors.at(0), "data/script.txt(2): Undeclared identifier");
}

TEST(ScriptFile, FirstLineEqualToTheNameWinsEvenInsideAnotherBlock) {
    const ScriptRun run =
        ScriptRun::of("Objects\nHeader\nEnd\nHeader\ntitle = second\nEnd\n", {ScriptRun::Header});
    EXPECT_TRUE(run.result);
    EXPECT_TRUE(run.calls.empty());  // the block after line 2 ends at once
}

TEST(ScriptFile, MissingFileFailsTheHeaderPhase) {
    TemporaryShowFolder folder;  // no data/script.txt in it
    RecordingHost host;
    ScriptParser parser(host);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(parser.readHeaderBlock());
    EXPECT_EQ(splitLines(testing::internal::GetCapturedStderr()),
              (Lines{"Could not open script file: data/script.txt"}));
}

// Reading /proc/self/mem from its start fails (address 0 is never mapped), so a link to
// it is a script path that opens but cannot be read.
bool unreadableFileAvailable() {
    std::FILE* file = std::fopen("/proc/self/mem", "rb");
    if (file == nullptr) return false;
    char byte;
    const bool failed = std::fread(&byte, 1, 1, file) == 0 && std::ferror(file);
    std::fclose(file);
    return failed;
}

// A file of size bytes, all zero, that takes no room on the disk; 0 when made.
int makeSparseFile(const char* path, size_t size) {
    const int file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return -1;
    const int result = ftruncate(file, static_cast<off_t>(size));
    close(file);
    return result;
}

// A path that opens but gives no script fails the phase with one line naming the file.
// What is not a regular file is refused before it is read: a named pipe would block the
// reader until a writer came, a device may never end.
TEST(ScriptFile, ScriptPathThatCannotBeReadFailsInOneLine) {
    struct Case {
        const char* what;
        std::function<int()> make;  // makes data/script.txt; 0 when done
        const char* line;
        bool available;  // whether this machine can make such a path
    };
    const Case cases[] = {
        {"a folder", [] { return mkdir("data/script.txt", 0755); },
         "Could not read script file: data/script.txt", true},
        {"a device that fails to read", [] { return symlink("/proc/self/mem", "data/script.txt"); },
         "Could not read script file: data/script.txt", unreadableFileAvailable()},
        {"a device that never ends", [] { return symlink("/dev/zero", "data/script.txt"); },
         "Script file is not a regular file: data/script.txt", true},
        {"a named pipe", [] { return mkfifo("data/script.txt", 0644); },
         "Script file is not a regular file: data/script.txt", true},
        {"a regular file larger than the limit",
         [] { return makeSparseFile("data/script.txt", ScriptSource::kMaxFileBytes + 1); },
         "Script file is larger than 64 MiB: data/script.txt", true},
    };
    for (const Case& c : cases) {
        if (!c.available) continue;
        TemporaryShowFolder folder;
        ASSERT_EQ(c.make(), 0) << c.what;
        RecordingHost host;
        ScriptParser parser(host);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(parser.readHeaderBlock()) << c.what;
        EXPECT_EQ(splitLines(testing::internal::GetCapturedStderr()), (Lines{c.line})) << c.what;
        EXPECT_EQ(parser.lastErrorLine(), 0);
    }
}

TEST(ScriptFile, MissingObjectsBlockFailsAfterResourcesDeclaredTheirImages) {
    const ScriptRun run = ScriptRun::of("Resources\nlogo = image l.png\nEnd\n",
                                        {ScriptRun::Resources, ScriptRun::Objects});
    EXPECT_FALSE(run.result);
    EXPECT_EQ(run.calls, (Lines{"declareImage(logo, l.png, 0x2601, 0x2900)"}));
    EXPECT_EQ(run.errors, (Lines{"Could not find Objects block from data/script.txt"}));
}

TEST(ScriptFile, FileIsReadOnceForAllPhases) {
    TemporaryShowFolder folder;
    folder.writeScript("Header\ntitle = a\nEnd\nScript\n@1 run (s)\nEnd\nSub:s\n@0 start\nEnd\n");
    RecordingHost host;
    ScriptParser parser(host);
    ASSERT_TRUE(parser.readHeaderBlock());
    folder.removeScript();  // later phases and sub-script calls use what was read
    EXPECT_TRUE(parser.readScriptBlock());
    EXPECT_EQ(host.calls, (Lines{"setHeaderValue(Title, a)", "setStartTime(1000)"}));
}

TEST(ScriptFile, BlockLinesKnowWhereTheyStand) {
    TemporaryShowFolder folder;
    folder.writeScript("x\r\nScript\r\n\r\n// c\r\nSub:a\r\n@1 end\r\nEnd\r\n");
    RecordingHost host;
    ScriptParser parser(host);
    BlockLines script;
    EXPECT_TRUE(parser.loadBlock("Script", script));
    EXPECT_EQ(script.lines, (std::vector<std::string_view>{"", "", "Sub:a", "@1 end"}));
    EXPECT_EQ(script.firstLineNumber, 3);
    EXPECT_EQ(script.lineNumber(3), 6);
    BlockLines sub;
    EXPECT_TRUE(parser.loadBlock("Sub:a", sub));
    EXPECT_EQ(sub.lines, (std::vector<std::string_view>{"@1 end"}));
    EXPECT_EQ(sub.firstLineNumber, 6);
    EXPECT_FALSE(parser.findBlock("Sub:b"));
}

TEST(ScriptFile, TrailingLineWithoutLineEndIsRead) {
    TemporaryShowFolder folder;
    folder.writeScript("Script\n@1 end");
    RecordingHost host;
    ScriptParser parser(host);
    EXPECT_TRUE(parser.readScriptBlock());
    EXPECT_EQ(host.calls, (Lines{"setEndTime(1000)"}));
}

}  // namespace
