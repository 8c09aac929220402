// A title with letters beyond ASCII reaches the window manager's title (_NET_WM_NAME, read
// back with xprop as UTF-8) as written, and keeps following the show time, whether the
// script was saved as UTF-8 or as Latin-1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/app/PrivateDisplay.h"
#include "tests/app/ProcessRun.h"
#include "tests/app/RunningProgram.h"
#include "tests/app/ShowFolder.h"
#include "tests/tools/vesk-preview/PreviewWindow.h"

namespace {

const int kWait = 30;
const char* const kXprop = "/usr/bin/xprop";

std::string script(const std::string& title) {
    return "Header\ntitle = \"" + title + "\"\nEnd\nResources\nEnd\nObjects\nEnd\nScript\nEnd\n";
}

// The window's _NET_WM_NAME as xprop prints it in a UTF-8 locale; empty when it has none.
std::string netWmName(const PrivateDisplay& screen, const PreviewWindow& window,
                      const ShowFolder& show) {
    char id[32];
    std::snprintf(id, sizeof id, "0x%lx", window.id());
    const ProcessResult run =
        runProgram(kXprop, {"-display", screen.name(), "-id", id, "_NET_WM_NAME"}, show.path(),
                   {{"LC_ALL", "C.UTF-8"}}, kWait);
    const size_t first = run.out.find('"');
    const size_t last = run.out.rfind('"');
    if (run.status != 0 || first == std::string::npos || last <= first) return std::string();
    return run.out.substr(first + 1, last - first - 1);
}

TEST(PreviewTitleTest, ATitleBeyondAsciiShowsAsWrittenAndFollowsTheTime) {
    ASSERT_EQ(access(kXprop, X_OK), 0) << "needs xprop (Debian package x11-utils)";
    ShowFolder show;
    const std::string prefix = "title-" + std::to_string(getpid()) + " ";
    const std::string utf8Name = "Gr\xC3\xBC\xC3\x9F" "e \xCE\xA9mega";
    ASSERT_TRUE(show.script(script(prefix + utf8Name)));
    PrivateDisplay screen;
    ASSERT_TRUE(screen.isRunning());
    RunningProgram preview(VESK_PREVIEW, {}, show.path(),
                           {{"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", screen.name().c_str()}});
    PreviewWindow window(screen.name());
    // The classic SDL leaves out of WM_NAME what the C locale cannot hold; its start is ASCII.
    ASSERT_TRUE(window.find(prefix, kWait)) << preview.err();

    const struct {
        const char* saved;
        std::string script;
    } savings[] = {{"UTF-8", script(prefix + utf8Name)},
                   {"Latin-1", script(prefix + "Gr\xFC\xDF" "e \xE9t\xE9")}};
    const std::string shown[] = {prefix + utf8Name,
                                 prefix + "Gr\xC3\xBC\xC3\x9F" "e \xC3\xA9t\xC3\xA9"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(savings[i].saved);
        if (i > 0) {
            usleep(50000);
            ASSERT_TRUE(show.script(savings[i].script));
        }
        std::string name;
        for (int tries = 0; tries < kWait * 10 && name.rfind(shown[i] + "  ", 0) != 0; ++tries) {
            usleep(100000);
            name = netWmName(screen, window, show);
        }
        ASSERT_EQ(name.rfind(shown[i] + "  ", 0), 0u) << name;
        const long first = statusTime(name);
        ASSERT_GE(first, 0) << name;
        std::string later = name;
        for (int tries = 0; tries < kWait * 10 && statusTime(later) < first + 500; ++tries) {
            usleep(100000);
            later = netWmName(screen, window, show);
        }
        EXPECT_GE(statusTime(later), first + 500) << "the title stopped at '" << name << "'";
        EXPECT_EQ(later.rfind(shown[i] + "  ", 0), 0u) << later;
    }
    ASSERT_TRUE(window.pressKey("Escape"));
    EXPECT_EQ(preview.wait(kWait), 0) << preview.err();
}

}  // namespace
