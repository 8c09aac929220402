/*
 * Runs each key of a pipe's route track through pipeViewport and keeps the widths of the views
 * that land in a buffer, from which largest() takes the maximum over the pipes.
 */
#include "check/BufferPipes.h"

#include <algorithm>
#include <limits>

#include "runtime/Demo.h"
#include "runtime/PipeViewport.h"

namespace {

// Every route a script can write counts, with no GL limit to clamp it to.
const int32_t kNoViewportLimit = std::numeric_limits<int32_t>::max();

}  // namespace

std::vector<int32_t> BufferPipes::edges(const Demo& show, int pipe,
                                        const DisplaySettings& display) {
    std::vector<int32_t> found;
    const FloatTrack& route = show.routeTrack(pipe);
    for (int32_t k = 0; k < route.count(); ++k) {
        const PipeViewport view = pipeViewport(route.keyAt(k).value, display, kNoViewportLimit);
        // Keys that do not lead into a buffer are skipped; a buffer size routed to twice is listed
        // twice.
        if (view.intoBuffer) found.push_back(view.width);
    }
    return found;
}

int32_t BufferPipes::largest(const Demo& show, const DisplaySettings& display) {
    int32_t edge = 0;
    for (int pipe = 0; pipe < Demo::kPipeCount; ++pipe) {
        for (int32_t each : edges(show, pipe, display)) edge = std::max(edge, each);
    }
    return edge;
}
