/*
 * Keeps one current time and moves it by elapsed time, seeks and range changes, holding it within
 * the show through withinShow. The loop marks are taken from that same time, and advance consults
 * them before the show's end, so a loop ending exactly there repeats instead of pausing.
 */
#include "tools/vesk-preview/Transport.h"

#include <algorithm>

bool Transport::setShowRange(uint32_t startMs, uint32_t endMs) {
    showStartMs = startMs;
    showEndMs = endMs;
    const uint32_t inside = withinShow(nowMs);
    if (inside == nowMs) return false;
    nowMs = inside;
    return true;
}

uint32_t Transport::lastTime() const {
    if (showEndMs == 0) return UINT32_MAX;
    // Never below the start, as std::clamp in withinShow needs ordered bounds.
    return std::max(showEndMs, showStartMs);
}

uint32_t Transport::withinShow(uint32_t timeMs) const {
    return std::clamp(timeMs, showStartMs, lastTime());
}

bool Transport::advance(uint32_t elapsedMs) {
    if (paused) return false;
    const uint64_t later = static_cast<uint64_t>(nowMs) + elapsedMs;
    // A time already past the loop's end runs on without wrapping.
    if (hasLoop() && nowMs <= loopEndMs && later >= loopEndMs) {
        const uint64_t length = loopEndMs - loopStartMs;
        // The overshoot carries over: in a loop from 1000 to 3000, 2900 plus 250 lands on 1150.
        nowMs = loopStartMs + static_cast<uint32_t>((later - loopEndMs) % length);
        return true;
    }
    if (showEndMs != 0 && later > lastTime()) {
        nowMs = lastTime();
        paused = true;
        return false;
    }
    nowMs = static_cast<uint32_t>(std::min<uint64_t>(later, UINT32_MAX));
    return false;
}

void Transport::seek(uint32_t timeMs) {
    nowMs = withinShow(timeMs);
}

void Transport::togglePause() {
    if (paused && showEndMs != 0 && nowMs >= lastTime()) return;
    paused = !paused;
}

bool Transport::markLoopStart() {
    if (loopEndSet && loopEndMs == nowMs) return false;
    loopStartMs = nowMs;
    loopStartSet = true;
    // A start marked after the end becomes the new end, and the old end the start.
    if (loopEndSet && loopEndMs < loopStartMs) std::swap(loopStartMs, loopEndMs);
    return true;
}

bool Transport::markLoopEnd() {
    if (loopStartSet && loopStartMs == nowMs) return false;
    loopEndMs = nowMs;
    loopEndSet = true;
    if (loopStartSet && loopEndMs < loopStartMs) std::swap(loopStartMs, loopEndMs);
    return true;
}

void Transport::clearLoop() {
    loopStartSet = false;
    loopEndSet = false;
}
