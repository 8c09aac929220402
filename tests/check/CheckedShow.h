#pragma once

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/ShowFolder.h"

// A show folder for vesk-preview --check: data/white.png (8 x 8 white), data/cube.3ds (a
// cube), data/music.ogg (kMusicSeconds of tone) and data/sans.ttf (DejaVu Sans) beside the
// script; no script file when script is empty.
void writeCheckedShow(const ShowFolder& show, const std::string& script);
constexpr double kMusicSeconds = 2.0;

// vesk-preview --check in the folder, with no display.
ProcessResult runCheck(const std::string& folder);
// The lines of stderr that begin "warning: ", in order.
std::vector<std::string> warningLines(const std::string& err);
