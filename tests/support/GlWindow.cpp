/*
 * Gives the tests an OpenGL window to draw in, reads pixels back for comparison, and builds
 * pictures and temporary directories for them. open starts SDL, sets the video mode and then
 * applies the fixed GL state, so the drawing and reading helpers need it to have succeeded first.
 * Pictures are plain memory and can be filled and written as PNG without a window.
 */
#include "tests/support/GlWindow.h"

#include <GL/gl.h>
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/FixedGlState.h"
#include "runtime/DisplaySettings.h"
#include "runtime/DrawingState.h"

namespace {
// The last failure returns without waiting, so a server that stays away costs 49 delays of 100 ms,
// about 4.9 seconds, besides the attempts themselves.
constexpr int kOpenAttempts = 50;
constexpr Uint32 kRetryDelayMs = 100;
}  // namespace

GlWindow::~GlWindow() {
    if (isOpen) SDL_Quit();
}

bool GlWindow::open() {
    // Xvfb refuses connections for a moment while it resets after its last client has
    // left, which happens all the time when test programs run one after another.
    // Without this SDL falls back to a driver with no OpenGL (such as the text-mode one)
    // while the X server is busy, and the window then fails.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    int attempts = 0;
    while (SDL_Init(SDL_INIT_VIDEO) < 0) {
        if (++attempts == kOpenAttempts) {
            lastError = std::string("SDL_Init: ") + SDL_GetError();
            return false;
        }
        SDL_Delay(kRetryDelayMs);
    }
    // Set as soon as SDL is up and before the video mode is tried, so the destructor shuts SDL
    // down even when the window itself fails.
    isOpen = true;
    if (SDL_SetVideoMode(kWidth, kHeight, 24, SDL_OPENGL) == nullptr) {
        lastError = std::string("SDL_SetVideoMode: ") + SDL_GetError();
        return false;
    }
    setFixedState();
    return true;
}

void GlWindow::setFixedState() {
    setFixedGlState(DisplaySettings{});
}

void GlWindow::beginPipe(int width, int height) {
    glLoadIdentity();
    // glClear takes no notice of the viewport, so the whole window is cleared even when the pipe
    // is smaller.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, width, height);
}

void GlWindow::resetObjectState() {
    resetDrawingState();
}

Rgb readPixel(int x, int y) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds what has just been drawn, so pixels must be read before a buffer swap,
    // after which its content is undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, bytes);
    return Rgb{bytes[0], bytes[1], bytes[2]};
}

bool near(const Rgb& actual, const Rgb& expected, int tolerance) {
    return std::abs(actual.r - expected.r) <= tolerance &&
           std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

std::string describe(const Rgb& colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

void Picture::set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // Points outside the picture are dropped, so callers may draw shapes that overlap the edge.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* texel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    texel[0] = r;
    texel[1] = g;
    texel[2] = b;
    texel[3] = a;
}

Picture solidPicture(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) picture.set(x, y, r, g, b, a);
    }
    return picture;
}

bool writePng(const std::string& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // The first 0 keeps the samples as the 8-bit values they are, and the second lets libpng work
    // out the row stride from the width, which fits because rgba has no padding.
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
}

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/vesk-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    dirPath = made != nullptr ? made : "";
}

TempDir::~TempDir() {
    // An empty path means that no directory was made, so there is nothing to remove.
    if (dirPath.empty()) return;
    // With an error code remove_all reports trouble there instead of throwing, which a destructor
    // must not let out.
    std::error_code ignored;
    std::filesystem::remove_all(dirPath, ignored);
}
