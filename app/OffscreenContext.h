#pragma once

#include <cstdint>

// An OpenGL context that needs no window and no display server: what vesk-render draws
// through on a machine with no X server (a render node), and what any program can open
// to use GL without showing anything. It is EGL on Mesa's surfaceless platform, with a
// pbuffer as its drawing surface: the pbuffer is a default framebuffer like a window's,
// so the engine's OpenGL 1.1 drawing, glCopyTexImage2D into buffers and glReadPixels
// work on it unchanged, and no framebuffer object (which OpenGL 1.1 lacks) is needed.
//
// Its pixel format is the one SDL 1.2 gets for the engine's window on a 24-bit X
// screen: 8-bit red, green and blue, no alpha, the deepest depth buffer, no stencil, no
// multisampling. On the same Mesa it therefore draws the same bytes as that window
// (with LIBGL_ALWAYS_SOFTWARE=1 both are llvmpipe). The pbuffer has one colour buffer,
// which Mesa takes as both its front and its back: drawing, glReadBuffer(GL_BACK) and
// the buffer pipes' copies all meet there, and there is nothing to swap.
//
// The context is current on the calling thread from open() until the object goes; GL
// calls through the ordinary GL library reach it (GLVND dispatches them to whichever
// context is current, EGL's or GLX's).
class OffscreenContext {
public:
    OffscreenContext() = default;
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    // Opens the context with a drawing surface of width x height pixels (the GL
    // viewport's first size) and makes it current. False after the one line "Unable to
    // open an offscreen OpenGL context: " and the reason; nothing is left open then.
    // Call once.
    bool open(int32_t width, int32_t height);

    // The address of a GL function past OpenGL 1.1 (or an extension's) by name, for the
    // context open() made current; null when the driver has none.
    static void* procAddress(const char* name);

private:
    bool initialize();
    bool createCurrent(int32_t width, int32_t height);
    void close();

    void* display = nullptr;  // EGLDisplay
    void* surface = nullptr;  // EGLSurface
    void* context = nullptr;  // EGLContext
};
