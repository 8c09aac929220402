// The engine's loop ends on Escape and on the window's close request, and on nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/WindowEvents.h"

namespace {

const char* const kTitle = "vesk input test";

// A show without end time: only the window's input can end it.
void writeEndlessShow(const ShowFolder& show) {
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 0, 255, 0)));
    ASSERT_TRUE(show.script(std::string("Header\ntitle = \"") + kTitle +
                            "\"\nEnd\n"
                            "Resources\npic = image data/pic.png\nEnd\n"
                            "Objects\nback = layer (pic)\nEnd\n"
                            "Script\n@0 enable back\nEnd\n"));
}

ProcessResult playWhile(const ShowFolder& show, const std::function<void()>& input) {
    return runProgram(VESK_ENGINE, {}, show.path(), {{"SDL_AUDIODRIVER", "dummy"}}, 60, input);
}

TEST(WindowInputTest, EscapeOrTheCloseRequestEndTheShowWithStatusZero) {
    WindowEvents events;
    ASSERT_TRUE(events.isConnected()) << "needs an X display";
    struct InputCase {
        const char* what;
        std::function<bool()> send;
    };
    const InputCase cases[] = {
        {"Escape", [&] { return events.pressKey(kTitle, "Escape"); }},
        {"close", [&] { return events.requestClose(kTitle); }},
        {"close behind other keys",
         [&] {
             return events.pressKey(kTitle, "space") && events.pressKey(kTitle, "a") &&
                    events.requestClose(kTitle);
         }},
    };
    for (const InputCase& c : cases) {
        ShowFolder show;
        writeEndlessShow(show);
        bool sent = false;
        const ProcessResult run = playWhile(show, [&] { sent = c.send(); });
        EXPECT_TRUE(sent) << c.what;
        EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
        EXPECT_EQ(engineLines(run.err).size(), 1u) << c.what << ": " << run.err;
    }
}

TEST(WindowInputTest, OtherKeysLeaveTheShowRunning) {
    WindowEvents events;
    ASSERT_TRUE(events.isConnected()) << "needs an X display";
    ShowFolder show;
    writeEndlessShow(show);
    bool stillOpen = false;
    const ProcessResult run = playWhile(show, [&] {
        for (const char* key : {"space", "Return", "q", "F4"}) events.pressKey(kTitle, key);
        sleep(2);
        stillOpen = events.hasWindow(kTitle, 0);
        events.requestClose(kTitle);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
