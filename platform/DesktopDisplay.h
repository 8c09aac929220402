#pragma once

// Whether there is a desktop to open a show's window on. SDL 1.2 on X11, when it cannot
// reach the X server, tries every other video driver it was built with, down to
// Debian's text-art driver (libcaca), which fills the terminal with escape codes and
// has no OpenGL anyway. The programs ask here before SDL starts its video.
//
// platform/posix/DesktopDisplay.cpp is the X11 side; platform/windows/ and web/ answer for
// the systems that always have their desktop.
class DesktopDisplay {
public:
    // True when the environment names the desktop (DISPLAY on X11).
    static bool present();
    // Before SDL_Init, for a program that opens a window. When SDL_VIDEODRIVER names a
    // driver, SDL uses that one and this does nothing. Otherwise false after the one line
    // "Unable to open a window: no display (DISPLAY is not set)" when there is no
    // desktop; where there is one, SDL is kept to the desktop's own driver, so that an X
    // server that cannot be reached is refused by SDL_Init with SDL's reason instead of
    // drawn on a terminal.
    static bool claim();
};
