#pragma once

struct SDL_RWops;
struct SDL_Surface;

// Decodes the PNG that starts at the source's position: palettes, grey and 16-bit
// channels become 8-bit RGB, transparency of any kind becomes an alpha channel. Null
// after SDL_SetError("PNG: ...").
SDL_Surface* decodePng(SDL_RWops* source);
