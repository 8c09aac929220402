#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An 800 x 600 x 24 SDL 1.2 OpenGL window with the engine's fixed GL state and start-up
// projection, for tests that draw and read the pixels back. Under Xvfb it renders with
// Mesa's software rasteriser. One window per test process; SDL is shut down on close.
class GlWindow {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False (with SDL's reason in error()) when no window can be opened.
    bool open();
    const std::string& error() const { return lastError; }

    // The fixed state and projection the engine sets once the window is open.
    static void setFixedState();
    // Clears and sets the viewport and identity modelview the way a pipe starts.
    static void beginPipe(int width, int height);
    // The state the runtime restores before each object draws.
    static void resetObjectState();

private:
    std::string lastError;
    bool isOpen = false;
};

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// Reads the back buffer; (x, y) from the lower-left corner, as OpenGL counts.
Rgb readPixel(int x, int y);
// True when every channel is within tolerance of the expected value.
bool near(const Rgb& actual, const Rgb& expected, int tolerance = 3);
std::string describe(const Rgb& colour);

// A picture given top row first, as files store it: rgba has width * height * 4 bytes.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};
Picture solidPicture(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// Writes the picture as an 8-bit RGBA PNG; false when the file cannot be written.
bool writePng(const std::string& path, const Picture& picture);

// A fresh temporary directory, removed with everything in it when this goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return dirPath; }
    std::string file(const std::string& name) const { return dirPath + "/" + name; }

private:
    std::string dirPath;
};
