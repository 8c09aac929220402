/*
 * Turns a route number into a drawing rectangle, settling NaN and out-of-range values first so the
 * int conversion only meets numbers it can hold.
 */
#include "runtime/PipeViewport.h"

#include <cmath>

#include "runtime/DisplaySettings.h"

PipeViewport pipeViewport(float route, const DisplaySettings& display, int32_t maxEdge) {
    const PipeViewport toDisplay{false, display.width, display.height, display.left,
                                 display.bottom};
    const PipeViewport toDefaultBuffer{true, display.bufferSize, display.bufferSize};
    if (std::isnan(route)) return toDisplay;
    // Compare as floats before truncating: a float beyond the int range has no int value.
    if (route >= static_cast<float>(maxEdge)) return PipeViewport{true, maxEdge, maxEdge};
    if (route <= -2.0f) return toDefaultBuffer;
    const int32_t edge = static_cast<int32_t>(route);
    // Truncation brings every route strictly between -1 and 1 here, so 0.9 draws to the display.
    if (edge == 0) return toDisplay;
    if (edge == -1) return toDefaultBuffer;
    return PipeViewport{true, edge, edge};
}
