#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The preview's window seen from a test on the same X display: found by the show title
// its status line begins with, read through its title and its pixels, and driven with
// key presses. X errors (windows of other tests coming and going) are ignored while it
// lives.
class PreviewWindow {
public:
    // On the X display of that name (":3"), or DISPLAY's when it is empty.
    explicit PreviewWindow(const std::string& displayName = std::string());
    ~PreviewWindow();
    PreviewWindow(const PreviewWindow&) = delete;
    PreviewWindow& operator=(const PreviewWindow&) = delete;

    bool isConnected() const { return display != nullptr; }
    // Waits for a top-level window whose title begins with titleStart: the preview's
    // status line begins with the show's title.
    bool find(const std::string& titleStart, int timeoutSeconds);
    // Forgets the window found and takes the newest top-level window whose title begins
    // with titleStart ("" for any titled one): after the program opened a new window.
    bool findNewest(const std::string& titleStart);
    std::string title();
    // The X window found, 0 before; for tools such as xprop ("-id").
    unsigned long id() const { return window; }
    // Polls the title until it satisfies test; false after timeoutSeconds.
    bool waitForTitle(const std::function<bool(const std::string&)>& test, int timeoutSeconds);
    // Presses the key, then polls the title until it shows a paused time of timeMs; false
    // after timeoutSeconds.
    bool pressAndWaitPaused(const char* keysymName, long timeMs, int timeoutSeconds);
    // A key press and release with that X keysym name ("space", "Right", "bracketleft").
    bool pressKey(const char* keysymName);
    // The window manager's close request (WM_DELETE_WINDOW).
    bool requestClose();
    // The window's pixels, width x height RGB, top row first; false when unreadable.
    bool grab(std::vector<uint8_t>& rgb, int& width, int& height);
    // One pixel, (x, y) from the top-left corner; all -1 when unreadable.
    void pixel(int x, int y, int rgb[3]);

private:
    struct _XDisplay* display = nullptr;
    unsigned long window = 0;
    int (*previousHandler)(struct _XDisplay*, union _XEvent*) = nullptr;
};

// The show time the status line shows, in ms ("01:25.500" -> 85500), or -1.
long statusTime(const std::string& statusLine);
bool statusIsPaused(const std::string& statusLine);
// Pixels further apart than one step of a channel, out of all; -1 when the sizes differ.
int differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b);
