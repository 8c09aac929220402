#pragma once

#include <string>
#include <vector>

// What the kernel (inotify) tells of writes to a set of files: a writer is at work on one
// (it was created or modified), or the writing is over (a writer closed it, a file was
// renamed over it, or it was removed or renamed away). The files' folders are watched, not
// the files, so a new file renamed over an old one is seen like a rewrite.
class WriteEvents {
public:
    enum Kind : unsigned char { None = 0, Writing = 1, Finished = 2 };

    WriteEvents();
    ~WriteEvents();
    WriteEvents(const WriteEvents&) = delete;
    WriteEvents& operator=(const WriteEvents&) = delete;

    // False when the kernel tells nothing here; the caller then relies on the files'
    // stamps alone.
    bool isAvailable() const { return queue >= 0; }
    // Watches these files (relative to the working directory) from now on, instead of any
    // before. A file whose folder does not exist is not heard of.
    void watch(const std::vector<std::string>& paths);
    // What happened to each file since the last call, the last event of each counting: one
    // entry per watched file. True when anything happened.
    bool read(std::vector<Kind>& kinds);

private:
    struct Watched {
        int folder;        // inotify watch of the file's folder, or -1
        std::string name;  // the file's name within it
    };

    void clearWatches();

    int queue = -1;  // the inotify file descriptor
    std::vector<int> folders;
    std::vector<Watched> files;
};
