#include "tools/vesk-preview/Transport.h"

#include <algorithm>

bool Transport::advance(uint32_t elapsedMs) {
    if (paused) return false;
    const uint64_t later = static_cast<uint64_t>(nowMs) + elapsedMs;
    if (hasLoop() && nowMs <= loopEndMs && later >= loopEndMs) {
        const uint64_t length = loopEndMs - loopStartMs;
        nowMs = loopStartMs + static_cast<uint32_t>((later - loopEndMs) % length);
        return true;
    }
    if (showEndMs != 0 && nowMs <= showEndMs && later > showEndMs) {
        nowMs = showEndMs;
        paused = true;
        return false;
    }
    nowMs = static_cast<uint32_t>(std::min<uint64_t>(later, UINT32_MAX));
    return false;
}

void Transport::seek(uint32_t timeMs) {
    nowMs = timeMs;
}

void Transport::markLoopStart() {
    loopStartMs = nowMs;
    loopStartSet = true;
    if (loopEndSet && loopEndMs < loopStartMs) std::swap(loopStartMs, loopEndMs);
}

void Transport::markLoopEnd() {
    loopEndMs = nowMs;
    loopEndSet = true;
    if (loopStartSet && loopEndMs < loopStartMs) std::swap(loopStartMs, loopEndMs);
}

void Transport::clearLoop() {
    loopStartSet = false;
    loopEndSet = false;
}
