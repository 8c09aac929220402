#include "tools/vesk-preview/FileWatcher.h"

#include <algorithm>

FileWatcher::FileWatcher(WatchTiming timing, bool useEvents)
    : timing(timing), useEvents(useEvents) {
    // Asked here, not in the list above: events is built after useEvents.
    this->useEvents = useEvents && events.isAvailable();
}

void FileWatcher::watch(const std::vector<std::string>& paths) {
    files = paths;
    if (useEvents) events.watch(files);
    readStamps(known);
    pending = known;
    beingWritten.assign(files.size(), false);
    finishSeen = false;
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

void FileWatcher::takeEvents(uint32_t nowMs) {
    if (!useEvents || !events.read(news)) return;
    lastNewsMs = nowMs;
    for (size_t i = 0; i < news.size(); ++i) {
        if (news[i] == WriteEvents::Writing) beingWritten[i] = true;
        if (news[i] == WriteEvents::Finished) {
            beingWritten[i] = false;
            finishSeen = true;
        }
    }
}

bool FileWatcher::isComplete(uint32_t nowMs) const {
    const bool writing =
        std::find(beingWritten.begin(), beingWritten.end(), true) != beingWritten.end();
    if (!writing && finishSeen && nowMs - lastNewsMs >= timing.quietMs) return true;
    // Without word of an ending write: stillness, longer while a writer holds a file open.
    const uint32_t still = nowMs - stillSinceMs;
    return still >= (writing ? timing.openWriteMs : timing.settleMs);
}

bool FileWatcher::poll(uint32_t nowMs) {
    takeEvents(nowMs);
    if (!readStamps(pending)) stillSinceMs = nowMs;
    if (pending == known) {
        // Nothing to read (also when a file changed and changed back); a writer that is
        // still at work keeps its mark.
        finishSeen = false;
        return false;
    }
    if (!isComplete(nowMs)) return false;
    known = pending;
    std::fill(beingWritten.begin(), beingWritten.end(), false);
    finishSeen = false;
    return true;
}
