#pragma once

#include <string>

#include "objects/ParameterList.h"

class ObjectServices;

// A thing the Objects block declares. The runtime knows objects only through this
// interface: it pushes parameter values by index, then asks them to draw.
class SceneObject {
public:
    virtual ~SceneObject() = default;
    // Called once after construction with the declaration's argument words, which live
    // only during the call. False refuses the object (after its own message, if any).
    virtual bool init(ObjectServices& services, int argc, const char** argv) = 0;
    // Draws with the current values; intoBuffer is true when the pipe is routed to a buffer.
    virtual void render(bool intoBuffer) = 0;
    // Instead of render, for a frame nobody sees whose captures are thrown away: only
    // what render hands on to later frames besides pixels (the random numbers a noisy
    // layer draws, the matrices a camera sets), without drawing.
    virtual void renderUnseen(bool intoBuffer) = 0;
    // Per-frame hook after the frame's values are set; elapsedMs since the previous frame.
    virtual void update(int elapsedMs) = 0;
    // Stores the value at position index of parameters(); unknown indexes are ignored.
    virtual void setParameter(int index, float value) = 0;
    virtual ParameterList parameters() const = 0;
    // Named constants for script writers; the runtime does not call it.
    virtual ParameterList namedValues() const = 0;
    // Asked while the script is read, for every value an event gives the parameter at
    // index: the line to print when the value can mean nothing for it (the event still
    // counts), empty when it can.
    virtual std::string valueProblem(int, float) const { return std::string(); }
};
