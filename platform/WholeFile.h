#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A file the engine reads whole into memory (the script, a font, a shader file, a
// picture for the page, the soundtrack for its levels), opened through RegularFile, so a
// named pipe or a device is refused before any read. Each reader words the results its
// own way. Knows no SDL or GL.
class WholeFile {
public:
    // NotAFile: a named pipe, a socket or a device. Folder: where the system tells one
    // before a read (elsewhere a folder cannot be opened). TooLarge: longer than the
    // reader's limit, refused before reading where the file tells its length.
    enum class Result { Read, CannotOpen, NotAFile, Folder, TooLarge, CannotRead };

    // For readers that take a file of any length.
    static constexpr size_t kAnyLength = SIZE_MAX;

    // bytes holds the whole file when the result is Read, and nothing otherwise.
    static Result read(const std::string& path, size_t maxBytes, std::string& bytes);
    static Result read(const std::string& path, size_t maxBytes, std::vector<unsigned char>& bytes);
};
