#include "tests/app/ShowFolder.h"

#include <sys/stat.h>

#include <cctype>
#include <fstream>

ShowFolder::ShowFolder() {
    mkdir(dir.file("data").c_str(), 0755);
}

bool ShowFolder::write(const std::string& relative, const std::string& text) const {
    std::ofstream out(file(relative), std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

namespace {

// Each character of the form must match: 'D' a digit, 'd' a digit or a blank, 'A' an
// upper-case letter, 'a' a lower-case one, anything else itself.
bool matchesForm(const std::string& text, const std::string& form) {
    if (text.size() != form.size()) return false;
    for (size_t i = 0; i < form.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool ok = form[i] == 'D'   ? std::isdigit(c) != 0
                        : form[i] == 'd' ? (std::isdigit(c) != 0 || c == ' ')
                        : form[i] == 'A' ? std::isupper(c) != 0
                        : form[i] == 'a' ? std::islower(c) != 0
                                         : text[i] == form[i];
        if (!ok) return false;
    }
    return true;
}

}  // namespace

bool isBanner(const std::string& out) {
    const std::string prefix = "Vesk Engine v.0.2 (beta). Build time ";
    const std::string suffix = ".\n\n";
    if (out.size() < prefix.size() + suffix.size() || out.compare(0, prefix.size(), prefix) != 0 ||
        out.compare(out.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return false;
    }
    const std::string stamp = out.substr(prefix.size(), out.size() - prefix.size() - suffix.size());
    // "Wed Feb 15 22:47:58 2006", the day of the month padded with a blank.
    return matchesForm(stamp, "Aaa Aaa dD DD:DD:DD DDDD");
}
