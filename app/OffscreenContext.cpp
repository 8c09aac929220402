/*
 * Builds a current OpenGL context on an EGL pbuffer in two stages: initialize gets a display and
 * selects desktop OpenGL, then createCurrent picks a configuration and makes surface and context.
 * Each failing step prints its own reason through refuse or failed and returns false up to open.
 * open then calls close, which releases whatever the finished steps have stored in the three
 * handles. The configuration is picked by scoring the driver's candidates rather than by taking
 * its first offer.
 */
#include "app/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const EGLint kColourBits = 8;
const EGLint kLeastDepthBits = 16;

const char kSurfacelessPlatform[] = "EGL_MESA_platform_surfaceless";

bool refuse(const std::string& reason) {
    std::fprintf(stderr, "Unable to open an offscreen OpenGL context: %s\n", reason.c_str());
    return false;
}

// eglGetError also resets the stored error, so this must run once, straight after the failing call
// and before another EGL call replaces the code. A code outside the table is given in hex.
std::string eglErrorText() {
    struct Named {
        EGLint code;
        const char* name;
    };
    static const Named kNames[] = {
        {EGL_NOT_INITIALIZED, "EGL_NOT_INITIALIZED"}, {EGL_BAD_ACCESS, "EGL_BAD_ACCESS"},
        {EGL_BAD_ALLOC, "EGL_BAD_ALLOC"},             {EGL_BAD_ATTRIBUTE, "EGL_BAD_ATTRIBUTE"},
        {EGL_BAD_CONFIG, "EGL_BAD_CONFIG"},           {EGL_BAD_CONTEXT, "EGL_BAD_CONTEXT"},
        {EGL_BAD_DISPLAY, "EGL_BAD_DISPLAY"},         {EGL_BAD_MATCH, "EGL_BAD_MATCH"},
        {EGL_BAD_PARAMETER, "EGL_BAD_PARAMETER"},     {EGL_BAD_SURFACE, "EGL_BAD_SURFACE"},
    };
    const EGLint code = eglGetError();
    for (const Named& named : kNames) {
        if (named.code == code) return named.name;
    }
    char text[32];
    std::snprintf(text, sizeof text, "EGL error 0x%04x", static_cast<unsigned>(code));
    return text;
}

// Returns false like refuse, so a caller can report and leave in one statement.
bool failed(const char* call) {
    return refuse(std::string(call) + " failed (" + eglErrorText() + ")");
}

// Matches whole space-separated words, since a plain strstr would also accept a longer extension
// name that merely contains this one: "EGL_foo" is not found in "EGL_foo_bar". A rejected hit
// moves the search on by the word's length. A null list, which eglQueryString returns on error,
// counts as not found.
bool hasWord(const char* list, const char* word) {
    const size_t length = std::strlen(word);
    for (const char* at = list; at != nullptr && (at = std::strstr(at, word)) != nullptr;
         at += length) {
        const bool starts = at == list || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) return true;
    }
    return false;
}

// The value stays 0 when the query fails.
EGLint attribute(EGLDisplay display, EGLConfig config, EGLint name) {
    EGLint value = 0;
    eglGetConfigAttrib(display, config, name, &value);
    return value;
}

// How far a configuration is from the window SDL 1.2 opens on a 24-bit X screen; 0 for
// the same. The window's visual is what glXChooseVisual prefers for SDL's request:
// exactly 8 bits a colour, the smallest alpha and stencil, the deepest depth buffer.
int64_t distanceFromWindow(EGLDisplay display, EGLConfig config) {
    const int64_t kDepthRange = 64;
    int64_t distance = 0;
    for (EGLint colour : {EGL_RED_SIZE, EGL_GREEN_SIZE, EGL_BLUE_SIZE}) {
        // eglChooseConfig treats colour sizes as minimums, so a 10-bit configuration can reach
        // this point; INT64_MAX rules it out.
        if (attribute(display, config, colour) != kColourBits) return INT64_MAX;
    }
    // The weights rank the criteria as long as each size stays below 64: multisampling costs
    // 262144, an alpha bit 4096, a stencil bit 64, a missing depth bit 1. Without alpha or
    // samples, depth 24 with stencil 8 scores 512 + 40 = 552, while depth 16 without stencil
    // scores 48 and wins.
    if (attribute(display, config, EGL_SAMPLES) != 0) distance += kDepthRange * kDepthRange * 64;
    distance += attribute(display, config, EGL_ALPHA_SIZE) * kDepthRange * kDepthRange;
    distance += attribute(display, config, EGL_STENCIL_SIZE) * kDepthRange;
    distance += kDepthRange - attribute(display, config, EGL_DEPTH_SIZE);
    return distance;
}

// chosen is written only when a candidate has exact 8-bit colours. On equal distances the earlier
// candidate stays.
bool chooseConfig(EGLDisplay display, EGLConfig& chosen) {
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,   EGL_RENDERABLE_TYPE,
                             EGL_OPENGL_BIT,   EGL_RED_SIZE,      kColourBits,
                             EGL_GREEN_SIZE,   kColourBits,       EGL_BLUE_SIZE,
                             kColourBits,      EGL_DEPTH_SIZE,    kLeastDepthBits,
                             EGL_NONE};
    EGLint count = 0;
    // With a null array this call only counts the matches, which sizes the vector for the second
    // call. No match is not an EGL error: count is 0, the loop is skipped and the refusal at the
    // end reports it.
    if (!eglChooseConfig(display, wanted, nullptr, 0, &count)) return failed("eglChooseConfig");
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    if (count > 0 && !eglChooseConfig(display, wanted, configs.data(), count, &count)) {
        return failed("eglChooseConfig");
    }
    int64_t best = INT64_MAX;
    for (EGLint i = 0; i < count; ++i) {
        const int64_t distance = distanceFromWindow(display, configs[i]);
        if (distance < best) {
            best = distance;
            chosen = configs[i];
        }
    }
    if (best != INT64_MAX) return true;
    return refuse("the driver offers no OpenGL pbuffer with 8-bit RGB and a depth buffer");
}

}  // namespace

OffscreenContext::~OffscreenContext() {
    close();
}

bool OffscreenContext::open(int32_t width, int32_t height) {
    if (initialize() && createCurrent(width, height)) return true;
    close();
    return false;
}

bool OffscreenContext::initialize() {
    // Mesa's surfaceless platform needs no X server, no Wayland compositor and no GPU:
    // without a render node (or with LIBGL_ALWAYS_SOFTWARE=1) it draws with llvmpipe.
    if (!hasWord(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), kSurfacelessPlatform)) {
        return refuse(std::string("the EGL library offers no surfaceless platform (") +
                      kSurfacelessPlatform + "; Debian package libegl-mesa0)");
    }
    display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return failed("eglGetPlatformDisplay");
    if (!eglInitialize(display, nullptr, nullptr)) return failed("eglInitialize");
    // EGL starts with OpenGL ES as the bound API, and eglCreateContext follows the binding of the
    // calling thread. Without this call the context would not be desktop OpenGL.
    if (!eglBindAPI(EGL_OPENGL_API)) return failed("eglBindAPI");
    return true;
}

bool OffscreenContext::createCurrent(int32_t width, int32_t height) {
    EGLConfig config = nullptr;
    if (!chooseConfig(display, config)) return false;
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface = eglCreatePbufferSurface(display, config, size);
    if (surface == EGL_NO_SURFACE) return failed("eglCreatePbufferSurface");
    // No version asked: Mesa gives its newest compatibility profile, in which every
    // OpenGL 1.1 call draws as in the window's context.
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) return failed("eglCreateContext");
    if (!eglMakeCurrent(display, surface, surface, context)) return failed("eglMakeCurrent");
    return true;
}

void* OffscreenContext::procAddress(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// The context is unbound first because EGL puts off destroying a context or surface that is still
// current. Clearing the handles makes a second call do nothing, as when the destructor runs after
// a failed open.
void OffscreenContext::close() {
    if (display == nullptr) return;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context != nullptr) eglDestroyContext(display, context);
    if (surface != nullptr) eglDestroySurface(display, surface);
    eglTerminate(display);
    display = surface = context = nullptr;
}
