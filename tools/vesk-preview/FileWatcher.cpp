#include "tools/vesk-preview/FileWatcher.h"

void FileWatcher::watch(const std::vector<std::string>& paths) {
    files = paths;
    readStamps(known);
    changing = false;
}

bool FileWatcher::readStamps(std::vector<FileStamp>& stamps) const {
    stamps.resize(files.size());
    bool same = true;
    for (size_t i = 0; i < files.size(); ++i) {
        const FileStamp stamp = FileStamp::of(files[i]);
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
