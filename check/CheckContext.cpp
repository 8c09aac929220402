#include "check/CheckContext.h"

#include <SDL/SDL.h>

#include <cstdlib>

namespace {

// Any size serves: nothing is drawn, the shaders are only compiled and linked.
constexpr int kEdge = 16;

}  // namespace

bool CheckContext::make(ShaderGl::Lookup& lookup) {
    asked = true;
    if (std::getenv("DISPLAY") != nullptr) {
        made = openWindow();
        lookup = SDL_GL_GetProcAddress;
    } else {
        made = offscreen.open(kEdge, kEdge);
        lookup = OffscreenContext::procAddress;
    }
    return made;
}

bool CheckContext::openWindow() {
    // Only X: SDL 1.2 would otherwise try the terminal's video drivers, which take the
    // console over rather than fail.
    SDL_putenv(const_cast<char*>("SDL_VIDEODRIVER=x11"));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return false;
    if (SDL_SetVideoMode(kEdge, kEdge, 0, SDL_OPENGL) != nullptr) return true;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}
