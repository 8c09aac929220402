#pragma once

#include <cstddef>
#include <cstdint>

// Writes size bytes to the file descriptor, through short writes and interruptions.
// False with errno set when the descriptor takes no more (a full disk, a closed pipe).
bool writeAll(int file, const uint8_t* data, size_t size);
