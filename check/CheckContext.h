#pragma once

#include "app/OffscreenContext.h"
#include "runtime/ShaderContext.h"

// The OpenGL context a check compiles shaders in, opened only when the show has a
// shader: a small window on the X display where there is one, otherwise an offscreen
// context (EGL), so a check with or without a display reports the same lines. Only when
// neither can be had are the shaders read as text (their uniforms and channels), and the
// check says that it compiled none.
class CheckContext : public ShaderContext {
public:
    bool make(ShaderGl::Lookup& lookup) override;
    // Whether a shader asked for a context that could not be had.
    bool missed() const { return asked && !made; }

private:
    bool openWindow();

    OffscreenContext offscreen;  // used only with no display
    bool asked = false;
    bool made = false;
};
