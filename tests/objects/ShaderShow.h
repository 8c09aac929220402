#pragma once

#include <string>
#include <vector>

#include "tests/app/ProcessRun.h"
#include "tests/app/RenderedFiles.h"
#include "tests/app/ShowFolder.h"

// Shows with shader objects, drawn by the real vesk-render in temporary folders.

// vesk-render with args in the show's folder, silent sound.
ProcessResult renderShow(const ShowFolder& show, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, const char*>>& environment = {});
// The still at time (in the script's form, "@1.5") as vesk-render --at draws it; an
// empty picture after a failed render (the test has said why).
RgbPicture stillAt(const ShowFolder& show, const std::string& time);
// The pixel at (x, y), y from the top row.
Rgb pixelOf(const RgbPicture& picture, int x, int y);
