#pragma once

#include <string>

// What vesk-preview was asked to do.
struct PreviewOptions {
    bool help = false;
    bool check = false;      // read the show, report, and leave; no window
    bool files = false;      // as check, then list the show's files; for scripts/release.sh
    bool fileKinds = false;  // as files, each after its kind (picture, font, ...)
    bool atGiven = false;
    std::string atText;  // --at: the show time to start at, as written; empty for none
};

// Reads the command line; false after a one-line reason on stderr.
bool parsePreviewOptions(int argc, char** argv, PreviewOptions& options);
// The usage and the keys, on stdout.
void printPreviewUsage();
