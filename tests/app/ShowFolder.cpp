#include "tests/app/ShowFolder.h"

#include <sys/stat.h>

#include <fstream>
#include <regex>

ShowFolder::ShowFolder() {
    mkdir(dir.file("data").c_str(), 0755);
}

bool ShowFolder::write(const std::string& relative, const std::string& text) const {
    std::ofstream out(file(relative), std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool isBanner(const std::string& out) {
    static const std::regex banner(
        "Vesk Engine v\\.0\\.2 \\(beta\\)\\. Build time "
        "(Mon|Tue|Wed|Thu|Fri|Sat|Sun) "
        "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] "
        "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}\\.\n\n");
    return std::regex_match(out, banner);
}
