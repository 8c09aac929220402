/*
 * Stores each frame as its own PNG file. encode() works in the frame's own buffers, so threads
 * share only the picture size; commit() later writes the finished bytes under a name made from the
 * frame's number.
 */
#include "tools/vesk-render/PngFrameSink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "tools/vesk-render/PngEncoder.h"
#include "tools/vesk-render/WriteAll.h"

bool PngFrameSink::encode(Frame& frame) {
    if (PngEncoder::encode(frame.rgb.data(), width, height, frame.scratch, frame.encoded)) {
        return true;
    }
    std::fprintf(stderr, "vesk-render: cannot encode frame %" PRIu64 " as PNG\n", frame.number);
    return false;
}

bool PngFrameSink::commit(const Frame& frame) {
    return writeFile(folder + "/" + fileName(frame.number), frame.encoded);
}

std::string PngFrameSink::fileName(uint64_t frame) {
    char name[32];
    // Frame 42 becomes frame-000042.png. Beyond six digits the name just grows; even 20 digits fit
    // the buffer.
    std::snprintf(name, sizeof name, "frame-%06" PRIu64 ".png", frame);
    return name;
}

bool PngFrameSink::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        std::fprintf(stderr, "vesk-render: cannot write %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    bool ok = writeAll(file, bytes.data(), bytes.size());
    // Kept at once, as close() may overwrite errno.
    int error = errno;
    // close() can report a late write error; it counts only if the writing went well, so the first
    // error is the one printed.
    if (close(file) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok) return true;
    std::fprintf(stderr, "vesk-render: cannot write %s: %s\n", path.c_str(), std::strerror(error));
    unlink(path.c_str());
    return false;
}
