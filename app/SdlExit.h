#pragma once

// Ends a program that has started SDL: halts the music and closes the audio device when
// the mixer has one open, shuts SDL down, then exits the process with status. Nothing
// else is torn down; objects stay as they are. Without this, the process exit unloads
// the libraries while the mixer's audio thread may still be calling into them (a crash
// on SDL 1.2 over SDL2), and a full-screen program would leave the screen in its mode.
// Safe to call whether or not SDL or the audio device were ever opened.
[[noreturn]] void exitAfterSdl(int status);
