#pragma once

#include <string>

#include "tests/app/ProcessRun.h"
#include "tests/support/GlWindow.h"

// A temporary show folder: data/script.txt and whatever files the script names.
class ShowFolder {
public:
    ShowFolder();
    const std::string& path() const { return dir.path(); }
    // path relative to the folder, e.g. "data/script.txt"
    std::string file(const std::string& relative) const { return dir.file(relative); }
    bool write(const std::string& relative, const std::string& text) const;
    bool script(const std::string& text) const { return write("data/script.txt", text); }
    bool picture(const std::string& relative, const Picture& picture) const {
        return writePng(file(relative), picture);
    }

private:
    TempDir dir;
};

// The engine's banner: the fixed text, the build time in the C library's form, ".",
// and one empty line.
bool isBanner(const std::string& out);
