/*
 * Watches the folders of a list of files through one non-blocking inotify queue and sorts the
 * events into writing or finished per file. watch replaces the whole list; read then drains the
 * queue and matches each event by folder watch and name. Results line up by index with the paths
 * last given to watch.
 */
#include "tools/vesk-preview/WriteEvents.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

const uint32_t kWritingMask = IN_CREATE | IN_MODIFY;
const uint32_t kFinishedMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For a file directly under the root the part before the slash is empty, so "/" is given
    // explicitly.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

WriteEvents::WriteEvents() : queue(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

WriteEvents::~WriteEvents() {
    if (queue >= 0) close(queue);
}

void WriteEvents::clearWatches() {
    for (const int folder : folders) inotify_rm_watch(queue, folder);
    folders.clear();
    files.clear();
}

void WriteEvents::watch(const std::vector<std::string>& paths) {
    if (queue < 0) return;
    clearWatches();
    for (const std::string& path : paths) {
        // Adding a folder twice gives the same watch back.
        const int folder =
            inotify_add_watch(queue, folderOf(path).c_str(), kWritingMask | kFinishedMask);
        // Files sharing a folder share its watch, which is listed once so that clearWatches
        // removes it once.
        if (folder >= 0 && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
        // Added even when the folder could not be watched, or later entries would lose their
        // index.
        files.push_back(Watched{folder, nameOf(path)});
    }
}

bool WriteEvents::read(std::vector<Kind>& kinds) {
    kinds.assign(files.size(), None);
    if (queue < 0) return false;
    bool any = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // The queue does not block, so once it is empty this returns -1 and the loop ends.
        const ssize_t length = ::read(queue, buffer, sizeof buffer);
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            const char* name = buffer + at + sizeof event;
            // event.len counts the name with its padding zeros, so this lands on the next event.
            at += static_cast<ssize_t>(sizeof event + event.len);
            // Events without a name concern the folder or the queue itself, such as the notice
            // that a watch was removed.
            if (event.len == 0) continue;
            const Kind kind = (event.mask & kFinishedMask) != 0  ? Finished
                              : (event.mask & kWritingMask) != 0 ? Writing
                                                                 : None;
            for (size_t i = 0; i < files.size(); ++i) {
                if (kind != None && files[i].folder == event.wd && files[i].name == name) {
                    // Later events overwrite earlier ones: create, modify, then close leaves
                    // Finished.
                    kinds[i] = kind;
                    any = true;
                }
            }
        }
    }
    return any;
}
