#pragma once

#include <cstdint>

// Where the runtime reads its millisecond clock. The engine reads SDL's clock; offline
// renderers and tests drive their own so that every frame's show time is chosen, not
// measured.
class ShowClock {
public:
    virtual ~ShowClock() = default;
    // Milliseconds on a clock that never goes back; wraps like SDL's 32-bit counter.
    virtual uint32_t ticks() = 0;
};

// SDL's millisecond clock (SDL_GetTicks); counts from SDL_Init.
class SdlClock : public ShowClock {
public:
    uint32_t ticks() override;
};

// A clock that reads whatever its owner last set.
class ManualClock : public ShowClock {
public:
    uint32_t ticks() override { return nowMs; }
    void set(uint32_t timeMs) { nowMs = timeMs; }

private:
    uint32_t nowMs = 0;
};
