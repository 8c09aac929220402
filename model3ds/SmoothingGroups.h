#pragma once

#include <cstdint>
#include <vector>

// Sorts the faces met at one vertex into groups of equal smoothing value, numbered in the
// order in which their first face appears. Scratch space is kept between calls so that a
// whole mesh is grouped without allocating per vertex.
class SmoothingGroups {
public:
    // values[i] is the smoothing value of the vertex's i-th face. Returns the number of
    // groups; GroupOf(i) is then the group of the i-th face.
    int Assign(const std::vector<std::uint32_t>& values);
    int GroupOf(int i) const { return groupOf[i]; }

private:
    int AssignSorted(const std::vector<std::uint32_t>& values);

    std::vector<int> groupOf;
    std::vector<std::uint32_t> groupValues;
    std::vector<std::uint64_t> keyed;
    std::vector<std::uint64_t> firsts;
    std::vector<int> runStartGroup;
};
