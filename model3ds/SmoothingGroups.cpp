#include "model3ds/SmoothingGroups.h"

#include <algorithm>

namespace {
// Vertices seldom meet more than a few groups; past this many a linear search per face
// would turn quadratic, so grouping switches to sorting.
constexpr std::size_t kLinearSearchLimit = 8;
}  // namespace

int SmoothingGroups::Assign(const std::vector<std::uint32_t>& values) {
    groupOf.resize(values.size());
    groupValues.clear();
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::size_t g = 0;
        while (g < groupValues.size() && groupValues[g] != values[i]) ++g;
        if (g == groupValues.size()) {
            if (groupValues.size() == kLinearSearchLimit) return AssignSorted(values);
            groupValues.push_back(values[i]);
        }
        groupOf[i] = static_cast<int>(g);
    }
    return static_cast<int>(groupValues.size());
}

// Sorting (value, position) pairs finds each value's first position; sorting those first
// positions numbers the groups in the order they were opened.
int SmoothingGroups::AssignSorted(const std::vector<std::uint32_t>& values) {
    keyed.resize(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        keyed[i] = (static_cast<std::uint64_t>(values[i]) << 32) | i;
    }
    std::sort(keyed.begin(), keyed.end());
    firsts.clear();
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        if (k == 0 || (keyed[k] >> 32) != (keyed[k - 1] >> 32)) {
            firsts.push_back((keyed[k] & 0xFFFFFFFFu) << 32 | k);
        }
    }
    std::sort(firsts.begin(), firsts.end());
    // Mark each run's start with its group number, then spread it over the run.
    runStartGroup.assign(keyed.size(), -1);
    for (std::size_t g = 0; g < firsts.size(); ++g) {
        runStartGroup[firsts[g] & 0xFFFFFFFFu] = static_cast<int>(g);
    }
    int current = 0;
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        if (runStartGroup[k] >= 0) current = runStartGroup[k];
        groupOf[keyed[k] & 0xFFFFFFFFu] = current;
    }
    return static_cast<int>(firsts.size());
}
