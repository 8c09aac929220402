// The engine's loop ends on Escape and on the window's close request, and on nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/app/OggTone.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/WindowEvents.h"

namespace {

// Titles unique on the display: tests running beside this one may show windows too.
std::string uniqueTitle(const char* what) {
    return std::string("vesk input test ") + what + " " + std::to_string(getpid());
}

// A show without end time: only the window's input can end it. Its music keeps the
// mixer busy, so ending also has to stop the audio cleanly.
void writeEndlessShow(const ShowFolder& show, const std::string& title) {
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 0, 255, 0)));
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/music.ogg"), 1.0, 2.0, 441.0, 882.0));
    ASSERT_TRUE(show.script("Header\ntitle = \"" + title +
                            "\"\nmusic = data/music.ogg\nEnd\n"
                            "Resources\npic = image data/pic.png\nEnd\n"
                            "Objects\nback = layer (pic)\nEnd\n"
                            "Script\n@0 enable back\nEnd\n"));
}

ProcessResult playWhile(const ShowFolder& show, const std::function<void()>& input) {
    return runProgram(VESK_ENGINE, {}, show.path(),
                      {{"SDL_AUDIODRIVER", "disk"},
                       {"SDL_DISKAUDIOFILE", "/dev/null"},
                       {"SDL_DISKAUDIODELAY", "0"}},
                      60, input);
}

TEST(WindowInputTest, EscapeOrTheCloseRequestEndTheShowWithStatusZero) {
    WindowEvents events;
    ASSERT_TRUE(events.isConnected()) << "needs an X display";
    struct InputCase {
        const char* what;
        std::function<bool(const std::string& title)> send;
    };
    const InputCase cases[] = {
        {"Escape", [&](const std::string& title) { return events.pressKey(title, "Escape"); }},
        {"close", [&](const std::string& title) { return events.requestClose(title); }},
        {"close behind other keys",
         [&](const std::string& title) {
             return events.pressKey(title, "space") && events.pressKey(title, "a") &&
                    events.requestClose(title);
         }},
    };
    for (const InputCase& c : cases) {
        ShowFolder show;
        const std::string title = uniqueTitle(c.what);
        writeEndlessShow(show, title);
        bool sent = false;
        const ProcessResult run = playWhile(show, [&] { sent = c.send(title); });
        EXPECT_TRUE(sent) << c.what;
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_TRUE(engineLines(run.err).empty()) << c.what << ": " << run.err;
    }
}

TEST(WindowInputTest, OtherKeysLeaveTheShowRunning) {
    WindowEvents events;
    ASSERT_TRUE(events.isConnected()) << "needs an X display";
    ShowFolder show;
    const std::string title = uniqueTitle("other keys");
    writeEndlessShow(show, title);
    bool stillOpen = false;
    const ProcessResult run = playWhile(show, [&] {
        for (const char* key : {"space", "Return", "q", "F4"}) events.pressKey(title, key);
        sleep(2);
        stillOpen = events.hasWindow(title, 0);
        events.requestClose(title);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
