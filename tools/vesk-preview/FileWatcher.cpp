#include "tools/vesk-preview/FileWatcher.h"

#include <sys/stat.h>

bool FileWatcher::Stamp::operator==(const Stamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modifiedNs == other.modifiedNs;
}

FileWatcher::Stamp FileWatcher::stampOf(const std::string& path) {
    Stamp stamp;
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.modifiedNs =
        static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}

void FileWatcher::watch(const std::vector<std::string>& paths) {
    files = paths;
    readStamps(known);
    changing = false;
}

bool FileWatcher::readStamps(std::vector<Stamp>& stamps) const {
    stamps.resize(files.size());
    bool same = true;
    for (size_t i = 0; i < files.size(); ++i) {
        const Stamp stamp = stampOf(files[i]);
        if (stamp != stamps[i]) same = false;
        stamps[i] = stamp;
    }
    return same;
}

bool FileWatcher::poll(uint32_t nowMs) {
    if (!changing) {
        pending = known;
        if (readStamps(pending)) return false;
        changing = true;
        stillSinceMs = nowMs;
        return false;
    }
    // Any further movement starts the wait again.
    if (!readStamps(pending)) {
        stillSinceMs = nowMs;
        return false;
    }
    if (nowMs - stillSinceMs < settleMs) return false;
    changing = false;
    if (pending == known) return false;  // changed and changed back: nothing to read
    known = pending;
    return true;
}
