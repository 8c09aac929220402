#pragma once

#include <cstdint>

// A copy of the show's last picture, kept in a texture of the GL context, so that a
// frame that must be drawn again at the same show time (a paused preview when H, a
// loop mark or an expose asks for a redraw) shows the very same picture: drawing the
// show again would run its trails and noise on by one more frame.
class HeldFrame {
public:
    // Copies the window's lower-left width x height pixels, the show's frame at timeMs.
    void keep(uint32_t timeMs, int width, int height);
    // Whether the copy is of the frame at timeMs.
    bool holds(uint32_t timeMs) const { return kept && keptMs == timeMs; }
    // Draws the copy back where it was taken, pixel for pixel.
    void put() const;
    // Lets the copy go with a GL context that is gone (a window opened anew); its
    // texture went with it.
    void forget();

private:
    bool makeRoom(int width, int height);

    uint32_t texture = 0;  // GL name; 0 until the first keep in this context
    int textureWidth = 0;  // powers of two, at least the copy's size
    int textureHeight = 0;
    int width = 0;
    int height = 0;
    uint32_t keptMs = 0;
    bool kept = false;
};
