/*
 * Repeats write from where the last one stopped until all bytes are taken.
 */
#include "tools/vesk-render/WriteAll.h"

#include <unistd.h>

#include <cerrno>

bool writeAll(int file, const uint8_t* data, size_t size) {
    size_t written = 0;
    while (written < size) {
        const ssize_t step = write(file, data + written, size - written);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) return false;
        // Zero sets no errno, and retrying could loop forever.
        if (step == 0) {
            errno = EIO;
            return false;
        }
        written += static_cast<size_t>(step);
    }
    return true;
}
