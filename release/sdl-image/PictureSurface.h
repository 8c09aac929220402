#pragma once

struct SDL_Surface;

// A new surface of width x height whose bytes are R, G, B (and A when withAlpha) in that
// order in memory, as the decoders write them; null after SDL's own error.
SDL_Surface* makePictureSurface(int width, int height, bool withAlpha);
