#pragma once

#include <string>

// Writes the bundled show's shader files. Their text lives here, so that showgen writes
// every file of the show and the same bytes every time.
class ShowShaders {
public:
    // False after a line on stderr when a file cannot be written.
    static bool write(const std::string& dir);
};
