/*
 * Searches PATH for a runnable program and measures how far two pictures' bytes differ.
 */
#include "tests/app/VeskRenderSupport.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>

std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry means the current folder.
        const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

double meanError(const std::string& a, const std::string& b) {
    // Real means never exceed 255; empty input would divide by zero.
    if (a.size() != b.size() || a.empty()) return 1e9;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        // Where char is signed, byte 200 would otherwise read as -56.
        sum += std::abs(static_cast<int>(static_cast<uint8_t>(a[i])) -
                        static_cast<int>(static_cast<uint8_t>(b[i])));
    }
    return sum / static_cast<double>(a.size());
}
