#pragma once

#include "objects/ShaderGl.h"

// Makes an OpenGL context on demand for a show read without one (a check), so that its
// shaders are compiled as the engine compiles them. Asked at most once, when the first
// shader object is made; a show without shaders never asks.
class ShaderContext {
public:
    virtual ~ShaderContext() = default;
    // True when a context is current afterwards, with lookup set to the way to find GL
    // functions in it; false (silently) when none can be had, and the shaders are then
    // only read.
    virtual bool make(ShaderGl::Lookup& lookup) = 0;
};
