#include "script/NearestName.h"

#include <algorithm>
#include <cctype>

namespace {

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// No name is longer; the table of edits grows with the square of a name's length.
constexpr size_t kLongestName = 256;

// "tittle" is one edit from "title", "rotation.x" three from "rotate.x": about a third of
// a word may be wrong, yet a two-letter name is not near every other.
size_t editsAllowed(const std::string& written) {
    return std::max<size_t>(1, (written.size() + 1) / 3);
}

}  // namespace

// Optimal string alignment: two neighbouring letters swapped ("bmp") count as one edit.
size_t NearestName::editDistance(const std::string& a, const std::string& b) {
    const size_t width = b.size() + 1;
    std::vector<size_t> d((a.size() + 1) * width);
    const auto at = [&](size_t i, size_t j) -> size_t& { return d[i * width + j]; };
    for (size_t i = 0; i <= a.size(); ++i) at(i, 0) = i;
    for (size_t j = 0; j <= b.size(); ++j) at(0, j) = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const bool same = lower(a[i - 1]) == lower(b[j - 1]);
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + !same});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) &&
                lower(a[i - 2]) == lower(b[j - 1])) {
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
            }
        }
    }
    return at(a.size(), b.size());
}

std::string NearestName::find(const std::string& written, const std::vector<std::string>& names) {
    std::string nearest;
    if (written.size() > kLongestName) return nearest;
    const size_t allowed = editsAllowed(written);
    size_t best = allowed + 1;
    for (const std::string& name : names) {
        const size_t apart = name.size() > written.size() ? name.size() - written.size()
                                                          : written.size() - name.size();
        if (apart > allowed || name.size() > kLongestName) continue;
        const size_t distance = editDistance(written, name);
        if (distance < best) {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}
