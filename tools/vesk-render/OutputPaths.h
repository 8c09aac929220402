#pragma once

#include <string>

// Checks, before anything is drawn, that the outputs asked for can be written, so a
// render does not fail at its end; each refusal is one line on stderr.
class OutputPaths {
public:
    // A folder for frames: it exists as a folder that takes files, or can be made inside
    // the nearest folder above it that does.
    static bool checkFolder(const std::string& folder);
    // Makes the folder and those above it that are missing.
    static bool makeFolder(const std::string& folder);
    // A file to write: its folder exists and takes files, and it is not itself a folder.
    static bool checkFile(const std::string& file);
    // file's name fits its folder, and so does longer, a name written beside it whose
    // last part holds file's name and more (a hidden part file); the refusal names file.
    static bool checkNameLength(const std::string& file, const std::string& longer);

private:
    // Makes and removes a file in folder; false with errno set when that fails.
    static bool takesFiles(const std::string& folder);
};
