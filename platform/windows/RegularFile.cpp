#include "platform/RegularFile.h"

// Windows opens no named pipe or device by a plain path that would block here, and a
// folder does not open as a file at all.
RegularFile::Result RegularFile::open(const std::string& path, std::FILE*& file, bool& folder) {
    folder = false;
    file = std::fopen(path.c_str(), "rb");
    return file != nullptr ? Result::Opened : Result::CannotOpen;
}
