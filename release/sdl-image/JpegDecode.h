#pragma once

struct SDL_RWops;
struct SDL_Surface;

// Decodes the JPEG that starts at the source's position into 24-bit RGB (grey pictures
// included). Null after SDL_SetError("JPEG: ...").
SDL_Surface* decodeJpeg(SDL_RWops* source);
