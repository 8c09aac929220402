#pragma once

#include <algorithm>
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

// The same for a run of tracks at once (keysOf(track) gives a track's keys), writing each
// result with setCursor(track, index). The searches go level by level side by side, so
// the memory reads of different tracks overlap instead of each waiting on the one
// before: a seek reads a few keys of every track of a show, mostly from memory.
template <typename Track, typename KeysOf, typename SetCursor>
void seekTracksTogether(std::vector<Track>& tracks, uint32_t timeMs, KeysOf keysOf,
                        SetCursor setCursor) {
    constexpr size_t kLanes = 16;
    using Key = typename std::decay_t<decltype(keysOf(tracks[0]))>::value_type;
    for (size_t start = 0; start < tracks.size(); start += kLanes) {
        const size_t lanes = std::min(kLanes, tracks.size() - start);
        const Key* first[kLanes];
        size_t length[kLanes];
        size_t longest = 0;
        for (size_t i = 0; i < lanes; ++i) {
            const auto& keys = keysOf(tracks[start + i]);
            first[i] = keys.data();
            length[i] = keys.size();
            longest = std::max(longest, length[i]);
        }
        while (longest > 1) {
            longest = 0;
            for (size_t i = 0; i < lanes; ++i) {
                if (length[i] <= 1) continue;
                const size_t half = length[i] / 2;
                first[i] = first[i][half].time <= timeMs ? first[i] + half : first[i];
                length[i] -= half;
                longest = std::max(longest, length[i]);
            }
        }
        for (size_t i = 0; i < lanes; ++i) {
            Track& track = tracks[start + i];
            const auto& keys = keysOf(track);
            setCursor(track, keys.empty() ? 0 : static_cast<int32_t>(first[i] - keys.data()));
        }
    }
}
