#include "check/CheckContext.h"

#include <SDL/SDL.h>

#include <cstdlib>

namespace {

// Any size serves: nothing is drawn, the shaders are only compiled and linked.
constexpr int kEdge = 16;

}  // namespace

bool CheckContext::make() {
    asked = true;
    // Only X: SDL 1.2 would otherwise try the terminal's video drivers, which take the
    // console over rather than fail.
    if (std::getenv("DISPLAY") == nullptr) return false;
    SDL_putenv(const_cast<char*>("SDL_VIDEODRIVER=x11"));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) < 0) return false;
    made = SDL_SetVideoMode(kEdge, kEdge, 0, SDL_OPENGL) != nullptr;
    if (!made) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return made;
}
