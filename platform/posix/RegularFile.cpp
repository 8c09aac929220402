/*
 * Opens a path without waiting, asks the descriptor what it is, and passes on regular files and
 * folders as a stdio stream.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The check is on the opened file itself, so nothing can be swapped in between.
RegularFile::Result RegularFile::open(const std::string& path, std::FILE*& file, bool& folder) {
    folder = false;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return Result::CannotOpen;
    struct stat info {};
    const bool known = fstat(descriptor, &info) == 0;
    if (known && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
        close(descriptor);
        return Result::NotAFile;
    }
    folder = known && S_ISDIR(info.st_mode);
    // O_NONBLOCK was wanted only for the open, so reads through the stream get ordinary blocking
    // behaviour.
    fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    // From here the stream owns the descriptor, and fclose closes both.
    file = fdopen(descriptor, "rb");
    if (file == nullptr) {
        close(descriptor);
        return Result::CannotOpen;
    }
    return Result::Opened;
}
