#pragma once

#include <cstdio>
#include <string>

// Opening a file the engine reads (the script, a model, a picture, a font, a shader, the
// soundtrack) without being stuck on it. On POSIX systems a named pipe would block the
// open until a writer came, and a device may never end or never answer, so the file is
// opened without waiting and looked at before any read; Windows opens no such thing by
// a plain path. Knows no SDL or GL.
class RegularFile {
public:
    // NotAFile: a named pipe, a socket or a device, refused before any read.
    enum class Result { Opened, CannotOpen, NotAFile };

    // Opens path for binary reading when it is a regular file or a folder (a folder goes
    // on to the read, which fails, as it always has). file is set, and owned by the
    // caller, only when the result is Opened; folder says whether it is a folder, where
    // the system can tell before a read (false otherwise).
    static Result open(const std::string& path, std::FILE*& file, bool& folder);

    // The same look for a file that a library opens by its name (SDL_image, SDL_mixer):
    // asked first, NotAFile keeps the library from being stuck on it; a file that cannot
    // be opened, or a folder, is left to the library, whose words say why.
    static Result check(const std::string& path) {
        std::FILE* file = nullptr;
        bool folder = false;
        const Result result = open(path, file, folder);
        if (file != nullptr) std::fclose(file);
        return result;
    }
};
