// The engine's loop ends on Escape and on the window's close request, and on nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/OggTone.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"
#include "tests/app/WindowEvents.h"

namespace {

// Titles unique on the display: tests running beside this one may show windows too.
std::string uniqueTitle(const char* what) {
    // Windows are matched by their whole title, so the process id keeps two test processes apart
    // and what keeps the runs within one process apart, for example "vesk input test close 4242".
    return std::string("vesk input test ") + what + " " + std::to_string(getpid());
}

// A show without end time: only the window's input can end it. Its music keeps the
// mixer busy, so ending also has to stop the audio cleanly.
void writeEndlessShow(const ShowFolder& show, const std::string& title) {
    // GoogleTest's ASSERT macros return from the enclosing function, which must therefore be void;
    // a failure here leaves this helper, not the calling test.
    ASSERT_TRUE(show.picture("data/pic.png", solidPicture(8, 8, 0, 255, 0)));
    ASSERT_TRUE(writeTwoToneOgg(show.file("data/music.ogg"), 1.0, 2.0, 441.0, 882.0));
    ASSERT_TRUE(show.script("Header\ntitle = \"" + title +
                            "\"\nmusic = data/music.ogg\nEnd\n"
                            "Resources\npic = image data/pic.png\nEnd\n"
                            "Objects\nback = layer (pic)\nEnd\n"
                            "Script\n@0 enable back\nEnd\n"));
}

ProcessResult playWhile(const ShowFolder& show, const std::function<void()>& input) {
    // SDL's disk driver writes the mixed sound to a file, here /dev/null, so the music plays
    // without a sound device.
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
             // The && keeps the order: the close request goes out only after both keys were sent.
             // Each call looks the window up again, so if a key had ended the show, the next
             // lookup would retry for 30 s and return false.
             return events.pressKey(title, "space") && events.pressKey(title, "a") &&
                    events.requestClose(title);
         }},
    };
    for (const InputCase& c : cases) {
        // Each case gets its own folder and title, so a window left from one case cannot be taken
        // for the next one's.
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
        // The results are ignored because stillOpen gives the verdict.
        for (const char* key : {"space", "Return", "q", "F4"}) events.pressKey(title, key);
        // Sent keys are handled asynchronously by the engine, so it gets time to react before the
        // window is looked for.
        sleep(2);
        // With a timeout of 0 the lookup tries exactly once, so this tells whether the window
        // exists now instead of waiting for one.
        stillOpen = events.hasWindow(title, 0);
        // The script has no end, so the run needs this request to finish with status 0.
        events.requestClose(title);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(run.status, 0) << run.err;
}

// Escape ends the show as its end time does: the music is halted, the audio device closed
// and SDL shut down, in that order, before the process exits with status 0.
TEST(WindowInputTest, EscapeTakesTheSoundAndSdlDownBeforeTheExitAsTheShowsEndDoes) {
    WindowEvents events;
    ASSERT_TRUE(events.isConnected()) << "needs an X display";
    std::string sanitizer = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // The probe comes before the sanitizer's runtime in the list of loaded libraries.
    sanitizer += sanitizer.empty() ? "verify_asan_link_order=0" : ":verify_asan_link_order=0";
    // Plays one show and returns what the probe noted. An empty endLine means an endless show
    // ended by Escape. The checks inside are EXPECTs because ASSERT cannot be used where a value
    // is returned.
    const auto notesOfARun = [&](const char* what, const std::string& endLine) {
        ShowFolder show;
        const std::string title = uniqueTitle(what);
        writeEndlessShow(show, title);
        if (!endLine.empty()) {
            // Replaces the endless script with one that differs only by endLine.
            EXPECT_TRUE(show.script("Header\ntitle = \"" + title +
                                    "\"\nmusic = data/music.ogg\nEnd\n"
                                    "Resources\npic = image data/pic.png\nEnd\n"
                                    "Objects\nback = layer (pic)\nEnd\n"
                                    "Script\n@0 enable back\n" +
                                    endLine + "End\n"));
        }
        const std::string probe = show.file("probe.txt");
        const ProcessResult run = runProgram(
            VESK_ENGINE, {}, show.path(),
            {{"SDL_AUDIODRIVER", "disk"},
             {"SDL_DISKAUDIOFILE", "/dev/null"},
             {"SDL_DISKAUDIODELAY", "0"},
             {"LD_PRELOAD", VESK_EXIT_PROBE},
             {"VESK_PROBE_FILE", probe.c_str()},
             {"ASAN_OPTIONS", sanitizer.c_str()}},
            60, [&] {
                if (endLine.empty()) {
                    EXPECT_TRUE(events.pressKey(title, "Escape"));
                }
            });
        EXPECT_EQ(run.status, 0) << what << ": " << run.err;
        // Read before show goes out of scope, as the probe's file lies in its folder.
        return fileBytes(probe);
    };
    const std::string atTheEnd = notesOfARun("end", "@1 end\n");
    const std::string onEscape = notesOfARun("Escape", "");
    const std::vector<std::string> order = {"halt music 0\n", "close audio 0\n", "quit SDL 0\n",
                                            "exit 0\n"};
    size_t from = 0;
    for (const std::string& step : order) {
        // Each search starts at the previous match, so a step noted too early is not found; other
        // notes may stand between the steps.
        from = atTheEnd.find(step, from);
        ASSERT_NE(from, std::string::npos) << step << "is not where it belongs in:\n" << atTheEnd;
    }
    // The exit must also be the very last note: the final 7 characters are compared with "exit
    // 0\n". The loop has already found that text, so the subtraction cannot wrap.
    EXPECT_EQ(atTheEnd.substr(atTheEnd.size() - order.back().size()), order.back()) << atTheEnd;
    // Comparing the whole text carries the order checked above over to the Escape run and rules
    // out extra or absent notes.
    EXPECT_EQ(onEscape, atTheEnd);
}

}  // namespace
