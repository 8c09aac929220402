#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/vesk-preview/FileStamp.h"
#include "tools/vesk-preview/WriteEvents.h"

// Tells when any of a show's files has changed, and its writing is over. Editors save by
// rewriting a file in place or by renaming a new one over it, and a picture or model may
// be seen half-written. A change counts once the kernel has told that every writer closed
// its file (or a file was renamed over it) and quietMs have passed without news, so a
// save is seen at once; a writer that keeps its file open is waited for until the file
// has been still for openWriteMs. Where the kernel tells nothing, a change counts once
// the files' stamps have held for settleMs. Polls; no thread.
// How long a change must rest before it counts, by what is known of its writing.
struct WatchTiming {
    uint32_t quietMs = 30;        // after the last writer closed its file
    uint32_t settleMs = 250;      // with no word from the kernel
    uint32_t openWriteMs = 2000;  // while a writer holds a file open
};

class FileWatcher {
public:
    // useEvents false: stamps alone, as where the kernel tells nothing.
    explicit FileWatcher(WatchTiming timing = WatchTiming(), bool useEvents = true);

    // Starts watching these paths as they are now; what changed before is forgotten.
    void watch(const std::vector<std::string>& paths);
    // Looks at the files; nowMs is any millisecond clock. True once, when a change is
    // complete: the files' new state becomes the one later changes are measured against.
    bool poll(uint32_t nowMs);

private:
    void takeEvents(uint32_t nowMs);
    bool isComplete(uint32_t nowMs) const;
    bool readStamps(std::vector<FileStamp>& stamps) const;

    WatchTiming timing;
    bool useEvents;
    WriteEvents events;
    std::vector<WriteEvents::Kind> news;  // scratch for events.read
    std::vector<std::string> files;
    std::vector<FileStamp> known;    // as the show was loaded
    std::vector<FileStamp> pending;  // the latest state seen
    std::vector<bool> beingWritten;  // a writer is at work and has not closed the file
    bool finishSeen = false;         // a write ended since the last change was reported
    uint32_t lastNewsMs = 0;
    uint32_t stillSinceMs = 0;
};
