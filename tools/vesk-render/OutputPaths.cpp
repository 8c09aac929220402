#include "tools/vesk-render/OutputPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "tools/vesk-render/Refuse.h"

namespace fs = std::filesystem;

namespace {

bool cannotWrite(const std::string& path, const std::string& why) {
    return refuse("cannot write " + path + ": " + why);
}

std::string folderOf(const std::string& file) {
    const fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? "." : parent.string();
}

}  // namespace

bool OutputPaths::checkFolder(const std::string& folder) {
    std::error_code error;
    fs::path existing = folder;
    // The nearest part of the path that is there decides; makeFolder adds the rest later.
    while (!existing.empty() && !fs::exists(existing, error)) existing = existing.parent_path();
    if (existing.empty()) existing = ".";
    if (!fs::is_directory(existing, error))
        return cannotWrite(folder, existing.string() + " is not a folder");
    if (!takesFiles(existing.string())) return cannotWrite(folder, std::strerror(errno));
    return true;
}

bool OutputPaths::makeFolder(const std::string& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return cannotWrite(folder, error.message());
    return true;
}

bool OutputPaths::checkFile(const std::string& file) {
    std::error_code error;
    if (fs::is_directory(file, error)) return cannotWrite(file, "it is a folder");
    if (fs::exists(file, error) && access(file.c_str(), W_OK) != 0) {
        return cannotWrite(file, std::strerror(errno));
    }
    const std::string folder = folderOf(file);
    if (!fs::is_directory(folder, error)) {
        return cannotWrite(file, "there is no folder " + folder);
    }
    if (!takesFiles(folder)) return cannotWrite(file, std::strerror(errno));
    return true;
}

bool OutputPaths::takesFiles(const std::string& folder) {
    const std::string probe = folder + "/.vesk-render-" + std::to_string(getpid());
    const int file = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (file < 0) return false;
    close(file);
    unlink(probe.c_str());
    return true;
}
