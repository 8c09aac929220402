#pragma once

#include "app/MusicPlayer.h"
#include "runtime/Demo.h"
#include "runtime/DisplaySettings.h"

// The engine's outermost object: reads the script, opens the window and the soundtrack,
// and runs the frame loop. Every end of a run is a process exit with its status, after
// the audio and SDL have been stopped (exitAfterSdl) but without tearing the objects
// down; the destructor only runs for an Application that is destroyed without running.
class Application {
public:
    Application() = default;
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Overrides of the display record: width, height and depth apply when non-zero,
    // fullscreen can only switch full screen on. Returns only when everything is up;
    // any failure exits with status 1 after its message.
    void startUp(int width, int height, int depth, bool fullscreen);
    // The frame loop; exits with status 0 on Escape, window close or the show's end.
    [[noreturn]] void run();

private:
    void openWindow();
    void handleEvents();

    Demo runtime;
    MusicPlayer music;
    DisplaySettings display;
};
