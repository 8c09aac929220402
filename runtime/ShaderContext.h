#pragma once

// Makes an OpenGL context on demand for a show read without one (a check), so that its
// shaders are compiled as the engine compiles them. Asked at most once, when the first
// shader object is made; a show without shaders never asks.
class ShaderContext {
public:
    virtual ~ShaderContext() = default;
    // True when a context is current afterwards; false (silently) when none can be had,
    // and the shaders are then only read.
    virtual bool make() = 0;
};
