#pragma once

struct SDL_RWops;
struct SDL_Surface;

// Decodes the BMP that starts at the source's position with SDL's loader, and gives a
// 32-bit one the alpha channel that SDL 1.2's loader drops and the build machine's SDL
// (sdl12-compat, over SDL2) reads: the fourth byte of a plain (BI_RGB) picture unless it
// is zero throughout, else what the alpha mask of a header that has one selects. Null
// after SDL's error.
SDL_Surface* decodeBmp(SDL_RWops* source);
