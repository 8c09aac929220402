#pragma once

#include "runtime/ShaderContext.h"

// The OpenGL context a check compiles shaders in: a small window on the X display, opened
// only when the show has a shader and a display is there. Without one the check reads the
// shaders as text (their uniforms and channels) and says that it compiled none.
// An offscreen context (EGL) would serve here without a display; see docs/architecture.md.
class CheckContext : public ShaderContext {
public:
    bool make() override;
    // Whether a shader asked for a context that could not be had.
    bool missed() const { return asked && !made; }

private:
    bool asked = false;
    bool made = false;
};
