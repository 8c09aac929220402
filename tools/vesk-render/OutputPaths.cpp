/*
 * Tries output paths against the file system: it looks up what exists, and proves that a folder
 * takes files by creating and removing a probe file there. Refusals go through cannotWrite(),
 * whose result the checks return as their own. Where the reason comes from a system call, it is
 * read from errno right after the failure.
 */
#include "tools/vesk-render/OutputPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/vesk-render/Refuse.h"

namespace fs = std::filesystem;

namespace {

bool cannotWrite(const std::string& path, const std::string& why) {
    return refuse("cannot write " + path + ": " + why);
}

// A bare name such as "out.png" has an empty parent, so it becomes "."; "a/out.png" gives "a".
std::string folderOf(const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? "." : parent.string();
}

// The nearest part of path that is there, "." when none is.
fs::path nearestExisting(const fs::path& path) {
    // With an error_code, a failed lookup counts as not there instead of throwing.
    std::error_code error;
    // Climbs one parent at a time: with only "a" present, "a/b/c" is tried, then "a/b", then "a".
    // An absolute path stops at "/" at the latest.
    fs::path existing = path;
    while (!existing.empty() && !fs::exists(existing, error)) existing = existing.parent_path();
    return existing.empty() ? fs::path(".") : existing;
}

// Why the folder of a file to write is not one: a file stands in its way, or it is missing.
bool refuseFolder(const std::string& file, const std::string& folder) {
    std::error_code error;
    const fs::path existing = nearestExisting(folder);
    if (!fs::is_directory(existing, error)) {
        return cannotWrite(file, existing.string() + " is not a folder");
    }
    return cannotWrite(file, "there is no folder " + folder);
}

}  // namespace

bool OutputPaths::checkFolder(const std::string& folder) {
    std::error_code error;
    // The nearest part of the path that is there decides; makeFolder adds the rest later.
    const fs::path existing = nearestExisting(folder);
    if (!fs::is_directory(existing, error))
        return cannotWrite(folder, existing.string() + " is not a folder");
    // The reason is the errno left by the probe's failed open(); a call put in between could
    // overwrite it.
    if (!takesFiles(existing.string())) return cannotWrite(folder, std::strerror(errno));
    return true;
}

bool OutputPaths::makeFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    // The error decides, not the call's own result, which is also false when the folder already
    // exists.
    if (error) return cannotWrite(folder, error.message());
    return true;
}

bool OutputPaths::checkFile(const std::string& file) {
    std::error_code error;
    if (fs::is_directory(file, error)) return cannotWrite(file, "it is a folder");
    // A file that is not there yet passes here; the folder probe below answers for it.
    if (fs::exists(file, error) && access(file.c_str(), W_OK) != 0) {
        return cannotWrite(file, std::strerror(errno));
    }
    const std::string folder = folderOf(file);
    if (!fs::is_directory(folder, error)) return refuseFolder(file, folder);
    if (!takesFiles(folder)) return cannotWrite(file, std::strerror(errno));
    return true;
}

bool OutputPaths::checkNameLength(const std::string& file, const std::string& longer) {
    // Gives -1 both when there is no limit and when the lookup fails, as for a missing folder.
    const long longest = pathconf(folderOf(file).c_str(), _PC_NAME_MAX);
    const size_t nameBytes = fs::path(file).filename().string().size();
    const size_t longerBytes = std::max(nameBytes, fs::path(longer).filename().string().size());
    // With no limit known, the writing itself will tell.
    if (longest < 0 || longerBytes <= static_cast<size_t>(longest)) return true;
    // The room left once the longer name's extra bytes are taken off: with a limit of 255, a name
    // of 8 bytes and a longer one of 20, the extra is 12 and 243 are allowed.
    const size_t allowed = static_cast<size_t>(longest) - (longerBytes - nameBytes);
    return cannotWrite(file, "its name is too long; this folder takes " + std::to_string(allowed) +
                                 " bytes at most");
}

bool OutputPaths::takesFiles(const std::string& folder) {
    const std::string probe = folder + "/.vesk-render-" + std::to_string(getpid());
    // O_EXCL makes the open fail when the name is taken, so the unlink() below removes only a file
    // made here.
    const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) return false;
    close(file);
    unlink(probe.c_str());
    return true;
}
