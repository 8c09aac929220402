#pragma once

#include <string>

#include "tests/release/ReleaseShows.h"
#include "tests/support/GlWindow.h"

// A release of one of the test shows that release_maker made, unpacked into a fresh
// temporary folder that goes away with this.
class UnpackedRelease {
public:
    UnpackedRelease(const std::string& show, System system);
    bool isUnpacked() const { return unpacked; }
    // The release's own folder, NAME/, where its program runs.
    const std::string& folder() const { return showFolder; }
    std::string file(const std::string& relative) const { return showFolder + "/" + relative; }

private:
    TempDir dir;
    std::string showFolder;
    bool unpacked = false;
};
