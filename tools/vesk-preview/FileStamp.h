#pragma once

#include <cstdint>
#include <string>

// What tells one state of a file from another without reading it: whether it exists,
// which file the name leads to (a rename over it changes that), its size and its time of
// change to the nanosecond.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;

    static FileStamp of(const std::string& path);
    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
