#pragma once

#include <cstdint>

// Keys may repeat the last time but never go back before it. A last time of 0 accepts
// anything, so the seed key at 0 never blocks the first real key.
inline bool isInTimeOrder(uint32_t lastTimeMs, uint32_t timeMs) {
    return lastTimeMs == 0 || timeMs >= lastTimeMs;
}

void reportTimeOrder();
