#pragma once

// The folder whose data/script.txt the engine plays. vesk plays the working folder's,
// as specified (platform/posix: nothing to do). A Windows release says it plays the show
// of vesk.exe's folder, and a double-click or a shortcut may start it anywhere: when the
// working folder holds no data/script.txt but vesk.exe's folder does, that folder
// becomes the working folder, so that every file the script names is found there too.
// Call in main before the script is read.
void chooseShowFolder();
