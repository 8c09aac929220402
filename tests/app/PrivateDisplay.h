#pragma once

#include <sys/types.h>

#include <string>

// An X server of the test's own (Xvfb), so that the windows of tests running side by
// side never cover each other: a window's pixels are read from the screen, and on a
// shared display another test's window may lie over them. The server goes away with
// this object.
class PrivateDisplay {
public:
    // The screen's size in pixels, 24 bits deep.
    explicit PrivateDisplay(int screenWidth = 1024, int screenHeight = 768);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool isRunning() const { return !displayName.empty(); }
    // ":N", for DISPLAY; empty when the server did not start.
    const std::string& name() const { return displayName; }

private:
    pid_t server = -1;
    std::string displayName;
};
