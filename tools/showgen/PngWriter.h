#pragma once

#include <string>

#include "tools/showgen/Picture.h"

// Writes pictures as 8-bit RGBA PNG files. The output carries no time stamp or other
// varying chunk, so the same picture always gives the same bytes.
class PngWriter {
public:
    // False after a line on stderr when the file cannot be written.
    static bool write(const std::string& path, const Picture& picture);
};
