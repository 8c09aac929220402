#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ShowFacts;

// Layers that are enabled but lie wholly outside the view for as long as they are, so
// they draw nothing: pixels written where view units were meant ("pos.x = -400" in a view
// 200 units wide). Each a line "warning: FILE(LINE): ...".
std::vector<std::string> outOfViewWarnings(const ShowFacts& facts);

// Whether something is enabled at one of the times at least, and out of the view (inView
// false) at every one of those; firstEnabled is set to the first time it is enabled.
template <typename Enabled, typename InView>
bool outOfViewWheneverEnabled(const std::vector<uint32_t>& times, Enabled enabledAt, InView inView,
                              uint32_t& firstEnabled) {
    bool enabled = false;
    for (uint32_t t : times) {
        if (!enabledAt(t)) continue;
        if (!enabled) firstEnabled = t;
        enabled = true;
        if (inView(t)) return false;
    }
    return enabled;
}
