#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The index of the last key whose time is not after timeMs (0 when every key is later):
// the key that holds at timeMs. Branch-free halving, since a seek searches every track of
// a show at once and mispredicted branches would cost more than the comparisons.
template <typename Key>
int32_t lastKeyAtOrBefore(const std::vector<Key>& keys, uint32_t timeMs) {
    if (keys.empty()) return 0;
    const Key* first = keys.data();
    size_t length = keys.size();
    while (length > 1) {
        const size_t half = length / 2;
        first = first[half].time <= timeMs ? first + half : first;
        length -= half;
    }
    return static_cast<int32_t>(first - keys.data());
}
