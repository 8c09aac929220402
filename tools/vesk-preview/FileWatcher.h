#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/vesk-preview/FileStamp.h"

// Tells when any of a show's files has changed and then stayed still. Editors save by
// rewriting a file in place or by renaming a new one over it, and a large picture or
// model may be seen half-written; a file counts as changed only once its size, time and
// identity have held for settleMs. Polls with stat(); no thread and no notification API.
class FileWatcher {
public:
    explicit FileWatcher(uint32_t settleMs = 250) : settleMs(settleMs) {}

    // Starts watching these paths as they are now; what changed before is forgotten.
    void watch(const std::vector<std::string>& paths);
    // Looks at the files; nowMs is any millisecond clock. True once, when a change has
    // settled: the files' new state becomes the one later changes are measured against.
    bool poll(uint32_t nowMs);

private:
    bool readStamps(std::vector<FileStamp>& stamps) const;

    uint32_t settleMs;
    std::vector<std::string> files;
    std::vector<FileStamp> known;    // as the show was loaded
    std::vector<FileStamp> pending;  // the latest state seen, while a change settles
    bool changing = false;
    uint32_t stillSinceMs = 0;
};
