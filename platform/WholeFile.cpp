#include "platform/WholeFile.h"

#include <cstdio>
#include <memory>

#include "platform/RegularFile.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The length a regular file gives, -1 where it tells none (a file of /proc, a length
// beyond long): such a file is still read to its end.
long announcedLength(std::FILE* file) {
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
    std::rewind(file);
    return length;
}

WholeFile::Result openRegular(const std::string& path, std::FILE*& file) {
    bool folder = false;
    switch (RegularFile::open(path, file, folder)) {
        case RegularFile::Result::NotAFile:
            return WholeFile::Result::NotAFile;
        case RegularFile::Result::CannotOpen:
            return WholeFile::Result::CannotOpen;
        case RegularFile::Result::Opened:
            break;
    }
    if (!folder) return WholeFile::Result::Read;
    std::fclose(file);
    return WholeFile::Result::Folder;
}

// C stdio rather than a stream: a file that opens but cannot be read (a device of /proc
// that fails) must give a result, and a stream's buffer reports that by throwing.
template <typename Bytes>
WholeFile::Result readInto(const std::string& path, size_t maxBytes, Bytes& bytes) {
    bytes.clear();
    std::FILE* file = nullptr;
    const WholeFile::Result result = openRegular(path, file);
    if (result != WholeFile::Result::Read) return result;
    const std::unique_ptr<std::FILE, FileCloser> in(file);
    const long length = announcedLength(in.get());
    if (length > 0 && static_cast<unsigned long>(length) > maxBytes) {
        return WholeFile::Result::TooLarge;
    }
    if (length > 0) bytes.reserve(static_cast<size_t>(length));
    char chunk[1 << 16];
    while (true) {
        const size_t count = std::fread(chunk, 1, sizeof chunk, in.get());
        if (count > maxBytes - bytes.size()) {
            bytes.clear();
            return WholeFile::Result::TooLarge;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
        if (count < sizeof chunk) break;
    }
    if (std::ferror(in.get()) == 0) return WholeFile::Result::Read;
    bytes.clear();
    return WholeFile::Result::CannotRead;
}

}  // namespace

WholeFile::Result WholeFile::read(const std::string& path, size_t maxBytes, std::string& bytes) {
    return readInto(path, maxBytes, bytes);
}

WholeFile::Result WholeFile::read(const std::string& path, size_t maxBytes,
                                  std::vector<unsigned char>& bytes) {
    return readInto(path, maxBytes, bytes);
}
